#pragma once
// The directory that holds the hand-over pair and the setting file. Names are appended to the
// directory's text, which ends in a separator.
#include <memory>
#include <string>

namespace orbelin::model {

// A file held for this process alone while the claim lives.
class FileClaim {
public:
    virtual ~FileClaim() = default;
};

class TempDirectory {
public:
    virtual ~TempDirectory() = default;
    // Anything at that name, a symbolic link included.
    virtual bool Exists(const std::u16string& name) = 0;
    // The whole file; throws FileOpenError naming the file.
    virtual std::string Read(const std::u16string& name) = 0;
    // False when it failed; never throws.
    virtual bool Remove(const std::u16string& name) = 0;
    // Replaces the whole file in one step; throws FileWriteError naming the file.
    virtual void Replace(const std::u16string& name, const std::string& bytes) = 0;
    // Claims the named file for this process: another process claiming it waits until this
    // claim ends. nullptr when the file was removed meanwhile (another process took it). A file
    // that cannot be opened gives a claim that holds nothing, so the read that follows says why.
    // Throws FileOpenError naming the file when another holds it for too long.
    virtual std::unique_ptr<FileClaim> Claim(const std::u16string& /*name*/) { return std::make_unique<FileClaim>(); }
};

}  // namespace orbelin::model
