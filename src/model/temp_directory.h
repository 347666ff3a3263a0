#pragma once
// The directory that holds the hand-over pair and the setting file. Names are appended to the
// directory's text, which ends in a separator.
#include <string>

namespace orbelin::model {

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
};

}  // namespace orbelin::model
