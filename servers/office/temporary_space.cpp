#include "temporary_space.h"

#include "platform/automation/localserver/wire_keys.h"
#include "zip_entry.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace orbelin::office {
namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
// What LibreOffice writes besides the document's own parts: its temporary streams, the PDF's
// fonts and pages, a start's caches. Seen: well under 1 MB for a page of text.
constexpr qint64 kMargin = 8 * kMegabyte;
// Free space below which a finished step is not trusted.
constexpr qint64 kFloor = 1 * kMegabyte;

qint64 TreeSize(const QString& directory)
{
    qint64 total = 0;
    QDirIterator files(directory, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

}  // namespace

std::optional<qint64> FreeBytes(const QString& directory)
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(directory).constData(), &disk) != 0)
        return std::nullopt;
    return static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
}

MemberFailure DiskFullFailure(const QString& path)
{
    return MemberFailure(
        QStringLiteral("The file \"%1\" was not printed: the disk of the temporary directory is full.").arg(path),
        FailureReason{automation::wire::reason::kDiskFull, path});
}

void RequireRoom(const QString& directory, qint64 bytes, const QString& path)
{
    const std::optional<qint64> free = FreeBytes(directory);
    if (free && *free < bytes)
        throw DiskFullFailure(path);
}

qint64 RoomToStart(const QString& profileDirectory)
{
    return TreeSize(profileDirectory) + kMargin;
}

DocumentRoom::DocumentRoom(QString directory, const QString& copy, QString path)
    : directory_(std::move(directory)), path_(std::move(path))
{
    // Unpacked, a package's parts (its pictures above all) are what LibreOffice keeps in
    // temporary files while it loads; the PDF holds them once more.
    const qint64 parts = std::max(QFileInfo(copy).size(), ZipUnpackedSize(copy).value_or(0));
    needed_ = 2 * parts + kMargin;
}

void DocumentRoom::Require() const
{
    RequireRoom(directory_, needed_, path_);
}

bool DocumentRoom::RanShort() const
{
    const std::optional<qint64> free = FreeBytes(directory_);
    return free && *free < kFloor;
}

}  // namespace orbelin::office
