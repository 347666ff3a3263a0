/*
 * Makes a uniquely named directory on construction, hands out paths inside it, and deletes the
 * whole tree on destruction.
 */
#pragma once
// A private directory for one test, removed with its contents afterwards.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace orbelin::testing {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbelin-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so path_ can be set only after it.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // With an error code, remove_all reports a failed removal without throwing from the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace orbelin::testing
