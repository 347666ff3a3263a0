#pragma once
// A private directory for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "model/text_codec.h"

namespace orbelin::model::testing {

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbelin-model-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory as the model takes it: ending in the separator.
    std::u16string Text() const { return FromUtf8(path_.string() + "/"); }
    std::string PathOf(const std::u16string& name) const { return (path_ / ToUtf8(name)).string(); }

    void Write(const std::u16string& name, const std::string& bytes) const
    {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string ReadBack(const std::u16string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Anything at the name, a dangling link included.
    bool Has(const std::u16string& name) const
    {
        return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name)));
    }
    int EntryCount() const { return static_cast<int>(std::distance(std::filesystem::directory_iterator(path_), {})); }

private:
    std::filesystem::path path_;
};

}  // namespace orbelin::model::testing
