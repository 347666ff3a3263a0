#pragma once
// The places outside the shared temporary directory that the program and its office server
// read commands, profiles or settings from, or write to: the XDG configuration, cache and state
// directories. A variable may point them into a directory other users can write, so a place is
// used only when the directory and the file, each asked on its opened descriptor, belong to the
// user (or to root, where the system's files are read) and nobody else may write them.
// POSIX, standard C++ only: shared by the program and the office server.
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace orbelin::files {

enum class TrustedOwners { User, UserOrRoot };

// Empty when the status passes the rule; else why not, in a few words for a log line.
std::string UntrustedBecause(const struct stat& status, TrustedOwners owners);

// An open directory that passed the rule. Names in it cannot be changed by anyone else, so what
// is opened through it stays what was checked.
class TrustedDirectory {
public:
    // Opens `path` (links on the way are followed: ~/.config may be one); nothing when there is
    // no directory there or it fails the rule, `why` then says why ("" when it does not exist).
    static std::optional<TrustedDirectory> Open(const std::string& path, TrustedOwners owners, std::string& why);
    // The same, making the missing directories of the path first, private to the user (0700).
    static std::optional<TrustedDirectory> Make(const std::string& path, TrustedOwners owners, std::string& why);

    TrustedDirectory(TrustedDirectory&& other) noexcept;
    TrustedDirectory& operator=(TrustedDirectory&& other) noexcept;
    TrustedDirectory(const TrustedDirectory&) = delete;
    TrustedDirectory& operator=(const TrustedDirectory&) = delete;
    ~TrustedDirectory();

    int Descriptor() const { return fd_; }
    TrustedOwners Owners() const { return owners_; }

    // Opens `name` in the directory, never through a link, never blocking on a FIFO: a regular
    // file that passes the rule (a file it creates is the user's, mode `mode`). -1 otherwise,
    // `why` then says why ("" when it does not exist and `flags` do not create it).
    int OpenFile(const std::string& name, int flags, std::string& why, mode_t mode = 0600) const;
    // The same for a directory in it.
    std::optional<TrustedDirectory> OpenDirectory(const std::string& name, std::string& why) const;

private:
    TrustedDirectory(int fd, TrustedOwners owners) : fd_(fd), owners_(owners) {}
    static std::optional<TrustedDirectory> Adopt(int fd, TrustedOwners owners, std::string& why);

    int fd_;
    TrustedOwners owners_;
};

// Empty when nobody but the user and root can change what `path` names: every directory on the
// way to it, links resolved, is theirs and writable by nobody else, or sticky (as /tmp is). For
// a path handed to a library that opens it by name later (LibreOffice's profile), where a
// descriptor cannot be passed.
std::string UntrustedOnTheWay(const std::string& path);

// Names a place passed over on standard error, once per process for each path.
void NotePassedOver(const std::string& path, const std::string& why);

}  // namespace orbelin::files
