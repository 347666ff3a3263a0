#pragma once
// A private directory for one test, removed with everything in it afterwards. Standard C++ (and
// the model's UTF-8 conversion), so the suites that run under Wine use it too.
#include <filesystem>
#include <string>

namespace orbelin::testing {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory as the model takes it: ending in the separator.
    std::u16string Text() const;
    std::string PathOf(const std::u16string& name) const;
    // The file of that name (a path of the system's own) in the directory.
    std::string File(const std::string& name) const;

    void Write(const std::u16string& name, const std::string& bytes) const;
    std::string ReadBack(const std::u16string& name) const;
    // Anything at the name, a dangling link included.
    bool Has(const std::u16string& name) const;
    int EntryCount() const;

private:
    std::filesystem::path path_;
};

}  // namespace orbelin::testing
