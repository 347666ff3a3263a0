#pragma once
// The directory that holds the hand-over pair and the setting file (and, on Linux, each directory
// that keeps a lasting copy of the setting). Names are appended to the directory's text, which
// ends in a separator.
#include "model/text_codec.h"

#include <cstddef>
#include <memory>
#include <optional>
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
    // The whole file when it is one this user may take as theirs; nothing when no file is at the
    // name or it belongs to another user, which is not an error. Otherwise as Read.
    virtual std::optional<std::string> ReadOwn(const std::u16string& name)
    {
        if (!Exists(name))
            return std::nullopt;
        return Read(name);
    }
    // The same, but no more than the first `maxBytes` bytes are read, however large the file.
    virtual std::optional<std::string> ReadOwnHead(const std::u16string& name, size_t maxBytes)
    {
        std::optional<std::string> bytes = ReadOwn(name);
        if (bytes && bytes->size() > maxBytes)
            bytes->resize(maxBytes);
        return bytes;
    }
    // True when what stands at the name belongs to another user: it is left as it is. Never throws.
    virtual bool BelongsToAnother(const std::u16string& /*name*/) { return false; }
    // False when it failed; never throws.
    virtual bool Remove(const std::u16string& name) = 0;
    // Replaces the whole file in one step; throws FileWriteError naming the file.
    virtual void Replace(const std::u16string& name, const std::string& bytes) = 0;
    // Claims the named file for this process: another process claiming it waits until this
    // claim ends. nullptr when the file was removed meanwhile (another process took it). A file
    // that cannot be opened gives a claim that holds nothing, so the read that follows says why.
    // Throws FileOpenError naming the file when another holds it for too long.
    virtual std::unique_ptr<FileClaim> Claim(const std::u16string& /*name*/) { return std::make_unique<FileClaim>(); }
    // The file as a text for the user names it (UTF-8): the whole path where there is one.
    virtual std::string ShownPath(const std::u16string& name) const { return ToUtf8(name); }
};

}  // namespace orbelin::model
