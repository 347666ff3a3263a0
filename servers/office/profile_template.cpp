#include "profile_template.h"

#include "platform/files/write_all.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace orbelin::office {
namespace {

using files::NotePassedOver;
using files::TrustedDirectory;
using files::TrustedOwners;

std::string Local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// No fsync: the copy is a private one that lives as long as the process.
int CopyFile(int from, const std::string& target)
{
    const int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0)
        return errno;
    int error = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        if ((error = files::WriteAll(to, buffer, static_cast<size_t>(got))) != 0)
            break;
    }
    if (::close(to) != 0 && error == 0)
        error = errno;
    return error;
}

// Empty when the whole tree was copied; else what stopped it.
std::string CopyTree(const TrustedDirectory& from, const std::string& fromPath, const std::string& to)
{
    if (::mkdir(to.c_str(), 0700) != 0)
        return to + ": " + std::strerror(errno);
    DIR* entries = ::fdopendir(::dup(from.Descriptor()));
    if (entries == nullptr)
        return fromPath + ": " + std::strerror(errno);
    std::string failure;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string source = fromPath + "/" + name;
        std::string why;
        struct stat status {};
        if (::fstatat(from.Descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
            const std::optional<TrustedDirectory> directory = from.OpenDirectory(name, why);
            failure = directory ? CopyTree(*directory, source, to + "/" + name) : source + ": " + why;
        } else {
            const int file = from.OpenFile(name, O_RDONLY, why);
            if (file < 0) {
                failure = source + ": " + (why.empty() ? std::strerror(ENOENT) : why);
            } else {
                if (const int error = CopyFile(file, to + "/" + name))
                    failure = source + ": " + std::strerror(error);
                ::close(file);
            }
        }
        if (!failure.empty())
            break;
    }
    ::closedir(entries);
    return failure;
}

}  // namespace

ProfileTemplate::ProfileTemplate(QString path, TrustedDirectory parent, TrustedDirectory profile)
    : path_(std::move(path)), parent_(std::move(parent)), profile_(std::move(profile))
{}

std::optional<ProfileTemplate> ProfileTemplate::Open(const QString& path)
{
    const std::string profilePath = Local(path);
    const std::string parentPath = Local(QFileInfo(path).path());
    // Made first (what is missing is made private to the user), then checked: the way is
    // judged as it stands once every directory on it exists, the new ones included.
    std::string why;
    std::optional<TrustedDirectory> parent = TrustedDirectory::Make(parentPath, TrustedOwners::User, why);
    if (parent) {
        why = files::UntrustedOnTheWay(parentPath);
        if (!why.empty())
            parent.reset();
    }
    std::optional<TrustedDirectory> profile;
    if (parent) {
        ::mkdirat(parent->Descriptor(), QFile::encodeName(QFileInfo(path).fileName()).constData(), 0700);
        profile = parent->OpenDirectory(Local(QFileInfo(path).fileName()), why);
    }
    if (!profile) {
        NotePassedOver(parent ? profilePath : parentPath, why.empty() ? std::strerror(ENOENT) : why);
        return std::nullopt;
    }
    return ProfileTemplate(path, std::move(*parent), std::move(*profile));
}

int ProfileTemplate::TakeLock() const
{
    std::string why;
    const int lock = parent_.OpenFile(Local(QFileInfo(path_).fileName()) + ".lock", O_RDWR | O_CREAT, why);
    if (lock < 0) {
        if (!why.empty())
            NotePassedOver(Local(path_) + ".lock", why);
        return -1;
    }
    ::flock(lock, LOCK_EX);
    return lock;
}

bool ProfileTemplate::Ready(const char* readyMark) const
{
    struct stat status {};
    // The mark's name without its leading separator.
    const char* name = readyMark[0] == '/' ? readyMark + 1 : readyMark;
    return ::fstatat(profile_.Descriptor(), name, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ProfileTemplate::CopyTo(const QString& target) const
{
    const std::string failure = CopyTree(profile_, Local(path_), Local(target));
    if (!failure.empty())
        NotePassedOver(Local(path_), failure);
    return failure.empty();
}

}  // namespace orbelin::office
