#pragma once
// The temporary directory on disk. On Linux it is usually /tmp, shared by every user, so reads
// refuse links, other users' files and files that other users may write, and writes never
// follow a link planted at the name. A file its writer still holds open is not read.
#include "model/temp_directory.h"

#include <optional>
#include <string>

namespace orbelin::files {

// The user's temporary directory, always ending in the separator: $TMPDIR when set and not
// empty, else /tmp (Linux); what GetTempPathW reports (Windows).
std::u16string SystemTempPath();

class LocalTempDirectory : public model::TempDirectory {
public:
    // Whose files are read: the user's alone, or also the system's (root's), as in a directory
    // of the installation's defaults.
    enum class Owners { User, UserOrSystem };

    // `directory` ends in a separator.
    explicit LocalTempDirectory(std::u16string directory, Owners owners = Owners::User);

    bool Exists(const std::u16string& name) override;
    std::string Read(const std::u16string& name) override;
    std::optional<std::string> ReadOwn(const std::u16string& name) override;
    std::optional<std::string> ReadOwnHead(const std::u16string& name, size_t maxBytes) override;
    bool BelongsToAnother(const std::u16string& name) override;
    bool Remove(const std::u16string& name) override;
    void Replace(const std::u16string& name, const std::string& bytes) override;
    std::unique_ptr<model::FileClaim> Claim(const std::u16string& name) override;
    std::string ShownPath(const std::u16string& name) const override { return PathOf(name); }

    const std::u16string& Directory() const { return directory_; }

private:
    std::string PathOf(const std::u16string& name) const;
    // The owner's user id, by the rule of Owners.
    bool Accepts(unsigned owner) const;
    // Nothing only when `passOverOthers` and the name holds nothing or another user's file.
    // No more than `maxBytes` are read.
    std::optional<std::string> ReadChecked(const std::u16string& name, bool passOverOthers,
                                           size_t maxBytes = static_cast<size_t>(-1));

    std::u16string directory_;
    Owners owners_;
};

}  // namespace orbelin::files
