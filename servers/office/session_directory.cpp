#include "session_directory.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbelin::office {
namespace {

constexpr char kPrefix[] = "orbelin-office-";
constexpr char kLockName[] = ".orbelin-session.lock";

// Removes `name` in the directory `parent`, a directory with everything in it. A symbolic link
// is removed as a link: nothing outside the tree is ever reached.
void RemoveTreeAt(int parent, const char* name)
{
    struct stat entry {};
    if (::fstatat(parent, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(entry.st_mode)) {
        ::unlinkat(parent, name, 0);
        return;
    }
    const int directory = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0)
        return;
    if (DIR* listing = ::fdopendir(directory)) {
        while (const dirent* child = ::readdir(listing)) {
            if (std::strcmp(child->d_name, ".") != 0 && std::strcmp(child->d_name, "..") != 0)
                RemoveTreeAt(directory, child->d_name);
        }
        ::closedir(listing);  // closes `directory`
    } else {
        ::close(directory);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Removes the session directory `name` when it is a real directory of this user whose lock file
// can be locked: its server is gone. The lock is held until the directory is removed, so two
// servers starting together never both work on one directory.
void RemoveIfAbandoned(int temporary, const char* name)
{
    const int directory = ::openat(temporary, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0)
        return;  // not a directory, or a symbolic link
    struct stat owner {};
    const bool ours = ::fstat(directory, &owner) == 0 && S_ISDIR(owner.st_mode) && owner.st_uid == ::geteuid();
    // A directory without a lock file is left alone: its server may not have made the file yet.
    const int lock = ours ? ::openat(directory, kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0)
        RemoveTreeAt(temporary, name);
    if (lock >= 0)
        ::close(lock);
    ::close(directory);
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

void RemoveAbandonedSessions(const QString& temporaryDirectory)
{
    const int temporary = ::open(QFile::encodeName(temporaryDirectory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (temporary < 0)
        return;
    const int listed = ::dup(temporary);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (listing != nullptr) {
        while (const dirent* entry = ::readdir(listing)) {
            if (std::strncmp(entry->d_name, kPrefix, sizeof kPrefix - 1) == 0)
                RemoveIfAbandoned(temporary, entry->d_name);
        }
        ::closedir(listing);
    } else if (listed >= 0) {
        ::close(listed);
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
