/*
 * Decides whether a directory or file may be used by asking the opened descriptor for its owner
 * and mode, so a name swapped after the check changes nothing. Directories opened by path or
 * inside another directory go through one shared check, and the object that comes out owns the
 * descriptor and applies the same owner rule to what is opened through it. Refusals come back as
 * text in `why`, where an empty text with no result means that nothing exists there. Paths that
 * must be handed on by name are instead checked directory by directory.
 */
#include "platform/files/trusted_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

namespace orbelin::files {

namespace {

// Shared because UntrustedOnTheWay recognises this one refusal by comparing the text.
constexpr char kWritableByOthers[] = "other users can write it";

}  // namespace

std::string UntrustedBecause(const struct stat& status, TrustedOwners owners)
{
    const bool ownerAccepted =
        status.st_uid == geteuid() || (owners == TrustedOwners::UserOrRoot && status.st_uid == 0);
    if (!ownerAccepted)
        return "it belongs to another user (uid " + std::to_string(status.st_uid) + ")";
    // A group's members are other users too.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return kWritableByOthers;
    return {};
}

namespace {

std::optional<TrustedDirectory> NoDirectory(int error, std::string& why)
{
    why = error == ENOENT ? std::string() : std::strerror(error);
    return std::nullopt;
}

}  // namespace

std::optional<TrustedDirectory> TrustedDirectory::Adopt(int fd, TrustedOwners owners, std::string& why)
{
    // `errno` is still that of the caller's open, so no other call may come between.
    if (fd < 0)
        return NoDirectory(errno, why);
    // Owns the descriptor from here, so each early return below closes it.
    TrustedDirectory directory(fd, owners);
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return NoDirectory(errno, why);
    if (!S_ISDIR(status.st_mode))
        return NoDirectory(ENOTDIR, why);
    why = UntrustedBecause(status, owners);
    if (!why.empty())
        return std::nullopt;
    return directory;
}

std::optional<TrustedDirectory> TrustedDirectory::Open(const std::string& path, TrustedOwners owners, std::string& why)
{
    return Adopt(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), owners, why);
}

std::optional<TrustedDirectory> TrustedDirectory::Make(const std::string& path, TrustedOwners owners, std::string& why)
{
    std::filesystem::path partial;
    // Existing directories answer EEXIST and keep their mode; only the final directory is then
    // checked, by Open.
    for (const std::filesystem::path& part : std::filesystem::path(path)) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            break;  // the open says why
    }
    return Open(path, owners, why);
}

// The source is left with -1, which its destructor skips, so the descriptor is closed once.
TrustedDirectory::TrustedDirectory(TrustedDirectory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), owners_(other.owners_)
{}

TrustedDirectory& TrustedDirectory::operator=(TrustedDirectory&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        owners_ = other.owners_;
    }
    return *this;
}

TrustedDirectory::~TrustedDirectory()
{
    if (fd_ >= 0)
        close(fd_);
}

int TrustedDirectory::OpenFile(const std::string& name, int flags, std::string& why, mode_t mode) const
{
    // O_NONBLOCK keeps a FIFO from hanging the open before its type can be checked.
    const int fd = openat(fd_, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = errno;
        why = error == ENOENT ? std::string() : error == ELOOP ? "it is a symbolic link" : std::strerror(error);
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        why = "it is not a regular file";
    else
        why = UntrustedBecause(status, owners_);
    if (!why.empty()) {
        close(fd);
        return -1;
    }
    // Reads and writes block as usual from here on.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Unlike Open, refuses a link at `name`; the result inherits this directory's owner rule.
std::optional<TrustedDirectory> TrustedDirectory::OpenDirectory(const std::string& name, std::string& why) const
{
    return Adopt(openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), owners_, why);
}

std::string UntrustedOnTheWay(const std::string& path)
{
    std::error_code failed;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, failed);
    if (failed)
        return failed.message();
    std::filesystem::path partial;
    // Stops at the parent: the last component itself is not checked.
    for (const std::filesystem::path& part : real.parent_path()) {
        partial /= part;
        struct stat status {};
        if (stat(partial.c_str(), &status) != 0)
            return partial.string() + ": " + std::strerror(errno);
        std::string why = UntrustedBecause(status, TrustedOwners::UserOrRoot);
        // The sticky bit excuses only writability, so /tmp (root, 1777) passes, but a sticky
        // directory of another user does not.
        if (!why.empty() && !(why == kWritableByOthers && (status.st_mode & S_ISVTX) != 0))
            return partial.string() + ": " + why;
    }
    return {};
}

void NotePassedOver(const std::string& path, const std::string& why)
{
    static std::mutex guard;
    static std::set<std::string> noted;
    const std::lock_guard<std::mutex> lock(guard);
    // Keyed by path alone: a later, different reason for the same path stays silent.
    if (noted.insert(path).second)
        std::fprintf(stderr, "orbelin: %s is passed over: %s\n", path.c_str(), why.c_str());
}

}  // namespace orbelin::files
