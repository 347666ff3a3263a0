#include "warm_up_sample.h"

#include "document_content.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace orbelin::office {
namespace {

// An empty document as LibreOffice saves it takes 4 to 10 KB; anything larger is not one of ours.
constexpr qint64 kMaxSampleBytes = 64 * 1024;

QString RecordOf(const QString& kept)
{
    return kept + QStringLiteral(".sha256");
}

QByteArray Digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The file's bytes when it is a regular file of this user's that nobody else may write, of at
// most `maxBytes`: opened without waiting (a FIFO's open would wait for a writer for ever) and
// without following a link, and read from that one descriptor.
std::optional<QByteArray> ReadOwnFile(const QString& path, qint64 maxBytes)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<QByteArray> bytes;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 && status.st_size <= maxBytes) {
        QByteArray read(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
        qsizetype got = 0;
        for (;;) {
            const ssize_t count = ::read(descriptor, read.data() + got, static_cast<size_t>(read.size() - got));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0 || (got += count) == read.size())
                break;
        }
        // A file that grew meanwhile, or could not be read to its end, is not kept.
        if (got == status.st_size) {
            read.truncate(got);
            bytes = read;
        }
    }
    ::close(descriptor);
    return bytes;
}

// Writes the file whole or not at all (a new file of mode 0600, renamed into place): servers
// started together may each keep one.
void WritePrivateFile(const QString& path, const QByteArray& bytes)
{
    QByteArray name = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(descriptor, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += count;
    }
    const bool whole = written == bytes.size() && ::fsync(descriptor) == 0;
    if (::close(descriptor) != 0 || !whole || ::rename(name.constData(), QFile::encodeName(path).constData()) != 0)
        ::unlink(name.constData());
}

}  // namespace

QByteArray WarmUpFormat(DocumentFamily family, const QString& documentType)
{
    const QStringList types = family == DocumentFamily::WordProcessing
                                  ? QStringList{QStringLiteral("docx"), QStringLiteral("doc")}
                              : family == DocumentFamily::Presentation
                                  ? QStringList{QStringLiteral("pptx"), QStringLiteral("ppt"), QStringLiteral("odp")}
                                  : QStringList{QStringLiteral("xlsx"), QStringLiteral("xls")};
    return (types.contains(documentType) ? documentType : types.front()).toLatin1();
}

QString KeptWarmUpSample(const QString& cacheDirectory, const QByteArray& format)
{
    return cacheDirectory + QStringLiteral("/warm-up/empty.") + QLatin1String(format);
}

bool CopyKeptSample(const QString& kept, const QString& sample, DocumentFamily family)
{
    const std::optional<QByteArray> bytes = ReadOwnFile(kept, kMaxSampleBytes);
    const std::optional<QByteArray> record = ReadOwnFile(RecordOf(kept), 1024);
    const auto read = [&bytes](qint64 offset, qsizetype size) { return bytes->mid(offset, size); };
    if (!bytes || bytes->isEmpty() || !record || record->trimmed() != Digest(*bytes) ||
        CheckDocumentContent(QFileInfo(kept).fileName(), family, bytes->left(kDocumentHeadSize), bytes->size(), read) !=
            ContentVerdict::Readable) {
        ForgetKeptSample(kept);
        return false;
    }
    QFile copy(sample);
    return copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) && copy.write(*bytes) == bytes->size() && copy.flush();
}

void KeepSample(const QString& sample, const QString& kept)
{
    QFile made(sample);
    if (!made.open(QIODevice::ReadOnly) || made.size() > kMaxSampleBytes)
        return;
    const QByteArray bytes = made.readAll();
    if (bytes.size() != made.size() || !QDir().mkpath(QFileInfo(kept).path()))
        return;
    // The record first: a reader that finds the new document finds its digest too, unless another
    // server kept its own meanwhile, and then both are made again.
    WritePrivateFile(RecordOf(kept), Digest(bytes) + '\n');
    WritePrivateFile(kept, bytes);
}

void ForgetKeptSample(const QString& kept)
{
    // Whatever is there, a FIFO or another user's file included, is only unlinked, never opened.
    ::unlink(QFile::encodeName(kept).constData());
    ::unlink(QFile::encodeName(RecordOf(kept)).constData());
}

}  // namespace orbelin::office
