#include "session_directory.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace orbelin::office {
namespace {

constexpr char kPrefix[] = "orbelin-office-";
constexpr char kLockName[] = ".orbelin-session.lock";

bool IsDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

void RemoveDirectoryAt(int parent, const char* name, int directory);

// Removes everything in the open directory, through its descriptor: each entry is looked up in
// the directory it was listed in, never by a path. A symbolic link is removed as a link.
void EmptyDirectory(int directory)
{
    const int listed = ::dup(directory);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (listing == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* child = ::readdir(listing)) {
        if (IsDotOrDotDot(child->d_name))
            continue;
        if (::unlinkat(directory, child->d_name, 0) == 0 || (errno != EISDIR && errno != EPERM))
            continue;
        const int inner = ::openat(directory, child->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0) {
            RemoveDirectoryAt(directory, child->d_name, inner);
            ::close(inner);
        }
    }
    ::closedir(listing);
}

// Empties the open directory, then removes its entry `name` in `parent` only while that name
// still is this directory: a directory put in its place meanwhile is not touched, and one put
// there between the check and the removal is refused by rmdir unless it is empty.
void RemoveDirectoryAt(int parent, const char* name, int directory)
{
    EmptyDirectory(directory);
    struct stat opened {};
    struct stat named {};
    if (::fstat(directory, &opened) == 0 && ::fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
        ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Whether others may rename and replace entries of the directory: writable by everybody and
// without the sticky bit that keeps them to their own entries.
bool OpenToRenames(int directory)
{
    struct stat status {};
    return ::fstat(directory, &status) != 0 || ((status.st_mode & S_IWOTH) != 0 && (status.st_mode & S_ISVTX) == 0);
}

// Up to `count` of the names in the open directory that start with the prefix, chosen uniformly
// in one pass (reservoir sampling): no entry is examined beyond its name.
std::vector<std::string> SampleSessionNames(int directory, std::size_t count)
{
    std::vector<std::string> chosen;
    const int listed = ::dup(directory);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (listing == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return chosen;
    }
    std::minstd_rand random(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(std::time(nullptr)));
    std::size_t seen = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strncmp(entry->d_name, kPrefix, sizeof kPrefix - 1) != 0)
            continue;
        ++seen;
        if (chosen.size() < count) {
            chosen.emplace_back(entry->d_name);
        } else {
            const std::size_t slot = std::uniform_int_distribution<std::size_t>(0, seen - 1)(random);
            if (slot < count)
                chosen[slot] = entry->d_name;
        }
    }
    ::closedir(listing);
    return chosen;
}

// Holds the lock of this process's directory. The file is locked before it gets its name, so
// that no other server ever finds it unlocked while this one runs.
int LockSession(const QString& directory)
{
    const std::string path = QFile::encodeName(directory).toStdString();
    const std::string pending = path + "/" + kLockName + ".new";
    const int lock = ::open(pending.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0)
        return -1;
    if (::flock(lock, LOCK_EX) != 0 || ::rename(pending.c_str(), (path + "/" + kLockName).c_str()) != 0) {
        ::unlink(pending.c_str());
        ::close(lock);
        return -1;
    }
    return lock;
}

}  // namespace

// The directory is checked and removed through one descriptor: when `name` is renamed meanwhile,
// the removal still empties the directory that was checked, and nothing else.
void RemoveIfAbandoned(int temporary, const char* name, const std::function<void()>& afterCheck)
{
    const int directory = ::openat(temporary, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0)
        return;  // not a directory, or a symbolic link
    struct stat owner {};
    const bool ours = ::fstat(directory, &owner) == 0 && S_ISDIR(owner.st_mode) && owner.st_uid == ::geteuid();
    // A directory without a lock file is left alone: its server may not have made the file yet.
    const int lock = ours ? ::openat(directory, kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    // The lock is held until the directory is removed, so two starting servers never both work
    // on one directory.
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0) {
        if (afterCheck)
            afterCheck();
        RemoveDirectoryAt(temporary, name, directory);
    }
    if (lock >= 0)
        ::close(lock);
    ::close(directory);
}

void RemoveAbandonedSessions(const QString& temporaryDirectory)
{
    const int temporary = ::open(QFile::encodeName(temporaryDirectory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (temporary < 0)
        return;
    if (!OpenToRenames(temporary)) {
        for (const std::string& name : SampleSessionNames(temporary, kSessionsExaminedPerStart))
            RemoveIfAbandoned(temporary, name.c_str());
    }
    ::close(temporary);
}

SessionDirectory::SessionDirectory(const QString& temporaryDirectory)
    : directory_(temporaryDirectory + QStringLiteral("/") + QLatin1StringView(kPrefix) + QStringLiteral("XXXXXX"))
{
    if (directory_.isValid())
        lock_ = LockSession(directory_.path());
    RemoveAbandonedSessions(temporaryDirectory);
}

// The directory goes first, then its lock: no other server sees it unlocked before.
SessionDirectory::~SessionDirectory()
{
    directory_.remove();
    if (lock_ >= 0)
        ::close(lock_);
}

}  // namespace orbelin::office
