// The journal on Linux: in the user's state directory, each line one write to an O_APPEND file
// under an exclusive lock, the trim under the same lock. The directory and the files are opened
// as trusted places: the user's, writable by nobody else, never through a link, since
// $XDG_STATE_HOME may point into a directory that other users can write.
#include "platform/files/journal_file.h"

#include "platform/files/trusted_place.h"
#include "platform/files/unique_descriptor.h"
#include "platform/files/write_all.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orbelin::files {

using journal::Warn;

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray ReadFrom(int fd, int64_t offset)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::pread(fd, buffer, sizeof buffer, offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return bytes;
        bytes.append(buffer, count);
        offset += count;
    }
}

// The kept lines go to a new file beside the journal, renamed over it, so a reader or a crash
// sees the old journal or the new one, never a part. The directory is the user's alone, so the
// new file's name cannot be taken by anyone else; one left by a crash is replaced.
void Trim(const QString& path, const TrustedDirectory& directory, const std::string& name, int journal, int64_t size,
          int64_t limit, int64_t newestLine)
{
    const QByteArray kept =
        journal::KeptLines(size, limit, newestLine, [journal](int64_t offset) { return ReadFrom(journal, offset); });
    const std::string newName = name + ".new";
    ::unlinkat(directory.Descriptor(), newName.c_str(), 0);
    std::string why;
    const UniqueDescriptor file(directory.OpenFile(newName, O_WRONLY | O_CREAT | O_EXCL, why));
    if (file.Get() < 0)
        return Warn(path, QString::fromStdString(why));
    int error = WriteAll(file.Get(), kept.constData(), static_cast<size_t>(kept.size()));
    if (error == 0 && ::fsync(file.Get()) != 0)
        error = errno;
    if (error == 0 && ::renameat(directory.Descriptor(), newName.c_str(), directory.Descriptor(), name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(directory.Descriptor(), newName.c_str(), 0);
        Warn(path, SystemReason(error));
    }
}

}  // namespace

QString DefaultJournalPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/orbelin/journal.log");
}

void AppendToJournal(const QString& path, const QByteArray& line, int64_t limit)
{
    const QFileInfo info(path);
    const std::string directoryPath = QFile::encodeName(info.absolutePath()).toStdString();
    const std::string name = QFile::encodeName(info.fileName()).toStdString();
    std::string why;
    const std::optional<TrustedDirectory> directory = TrustedDirectory::Make(directoryPath, TrustedOwners::User, why);
    if (!directory) {
        if (why.empty())
            return Warn(path, SystemReason(ENOENT));
        return NotePassedOver(directoryPath, why);
    }
    // The lock is held alone for the append and the trim: no line lands in a journal that is
    // about to be replaced, and a failed write can be taken back before anyone appends after it.
    const UniqueDescriptor lock(directory->OpenFile(name + ".lock", O_RDWR | O_CREAT, why));
    if (lock.Get() < 0)
        return NotePassedOver(directoryPath + "/" + name + ".lock", why);
    ::flock(lock.Get(), LOCK_EX);
    const UniqueDescriptor journal(directory->OpenFile(name, O_RDWR | O_APPEND | O_CREAT, why));
    if (journal.Get() < 0)
        return NotePassedOver(QFile::encodeName(path).toStdString(), why);

    struct stat status {};
    if (::fstat(journal.Get(), &status) != 0)
        return Warn(path, SystemReason(errno));
    const off_t before = status.st_size;
    // A line is written whole or not at all: a write cut short (a full disk) is taken back, so
    // no fragment glues onto the next line.
    if (const int error = WriteAll(journal.Get(), line.constData(), static_cast<size_t>(line.size()))) {
        if (::ftruncate(journal.Get(), before) != 0)
            Warn(path, SystemReason(errno));
        return Warn(path, SystemReason(error));
    }
    if (::fstat(journal.Get(), &status) == 0 && status.st_size > limit)
        Trim(path, *directory, name, journal.Get(), status.st_size, limit, line.size());
}

}  // namespace orbelin::files
