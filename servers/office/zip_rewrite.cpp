#include "zip_rewrite.h"

#include "platform/files/write_all.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace orbelin::office {
namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr int kEndRecordSize = 22;
constexpr int kMaxCommentSize = 0xffff;
constexpr int kDirectoryEntrySize = 46;
constexpr int kLocalHeaderSize = 30;
// A size or offset that only a ZIP64 record holds.
constexpr quint32 kZip64Marker = 0xffffffff;

quint32 Little(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

void PutLittle(QByteArray& bytes, qsizetype at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

QByteArray ReadAt(QFile& file, qint64 offset, qint64 size)
{
    if (offset < 0 || size < 0 || offset > file.size() || !file.seek(offset))
        return {};
    // A damaged size field must not ask for gigabytes: read allocates what it is asked for.
    return file.read(std::min(size, file.size() - offset));
}

struct Entry {
    QByteArray header;  // the central directory's fixed part
    QByteArray name;
    quint32 localOffset = 0;
};

// The central directory's entries; nothing when the file is no ZIP archive this code follows.
std::optional<std::vector<Entry>> Entries(QFile& file)
{
    if (file.size() < kEndRecordSize)
        return std::nullopt;
    const qint64 tailStart = std::max<qint64>(0, file.size() - kEndRecordSize - kMaxCommentSize);
    const QByteArray tail = ReadAt(file, tailStart, file.size() - tailStart);
    qsizetype end = tail.size() - kEndRecordSize;
    while (end >= 0 && Little(tail, end, 4) != kEndOfDirectory)
        --end;
    if (end < 0)
        return std::nullopt;
    const quint32 count = Little(tail, end + 10, 2);
    const quint32 size = Little(tail, end + 12, 4);
    const quint32 offset = Little(tail, end + 16, 4);
    if (count == 0xffff || size == kZip64Marker || offset == kZip64Marker)
        return std::nullopt;
    const QByteArray directory = ReadAt(file, offset, size);
    std::vector<Entry> entries;
    qsizetype at = 0;
    for (quint32 i = 0; i < count; ++i) {
        if (at + kDirectoryEntrySize > directory.size() || Little(directory, at, 4) != kDirectoryEntry)
            return std::nullopt;
        Entry entry{directory.mid(at, kDirectoryEntrySize), {}, Little(directory, at + 42, 4)};
        const quint32 nameSize = Little(directory, at + 28, 2);
        entry.name = directory.mid(at + kDirectoryEntrySize, nameSize);
        if (entry.name.size() != static_cast<qsizetype>(nameSize) || Little(directory, at + 20, 4) == kZip64Marker ||
            Little(directory, at + 24, 4) == kZip64Marker || entry.localOffset == kZip64Marker)
            return std::nullopt;
        entries.push_back(std::move(entry));
        at += kDirectoryEntrySize + nameSize + Little(directory, at + 30, 2) + Little(directory, at + 32, 2);
    }
    return entries;
}

std::optional<QByteArray> Deflate(const QByteArray& content)
{
    z_stream stream{};
    // Negative window bits: raw deflate data, as ZIP stores it.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(content.size()))),
                   Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// The new archive, written to `to` from the entries of `from`.
class ArchiveWriter {
public:
    explicit ArchiveWriter(int to) : to_(to) {}

    int Write(const QByteArray& bytes)
    {
        if (const int error = files::WriteAll(to_, bytes.constData(), static_cast<size_t>(bytes.size())); error != 0)
            return error;
        written_ += bytes.size();
        return 0;
    }
    qint64 written() const { return written_; }

private:
    int to_;
    qint64 written_ = 0;
};

// Copies `size` bytes of `from` at `offset`, in pieces: an unchanged picture may be large.
int CopyRange(QFile& from, qint64 offset, qint64 size, ArchiveWriter& writer)
{
    if (!from.seek(offset))
        return EIO;
    constexpr qint64 kPiece = 1 << 20;
    while (size > 0) {
        const QByteArray piece = from.read(std::min(size, kPiece));
        if (piece.isEmpty())
            return EIO;
        if (const int error = writer.Write(piece); error != 0)
            return error;
        size -= piece.size();
    }
    return 0;
}

int WriteArchive(QFile& from, const std::vector<Entry>& entries, const std::map<QString, QByteArray>& replacements,
                 ArchiveWriter& writer)
{
    QByteArray directory;
    for (const Entry& entry : entries) {
        QByteArray central = entry.header;
        const quint32 offset = static_cast<quint32>(writer.written());
        if (writer.written() >= kZip64Marker)
            return EINVAL;
        const auto replaced = replacements.find(QString::fromUtf8(entry.name));
        QByteArray data;
        qint64 dataOffset = 0;
        qint64 dataSize = Little(central, 20, 4);
        if (replaced != replacements.end()) {
            const std::optional<QByteArray> deflated = Deflate(replaced->second);
            if (!deflated)
                return ENOMEM;
            data = *deflated;
            dataSize = data.size();
            PutLittle(central, 10, Z_DEFLATED, 2);
            PutLittle(central, 16,
                      static_cast<quint32>(::crc32(0, reinterpret_cast<const Bytef*>(replaced->second.constData()),
                                                   static_cast<uInt>(replaced->second.size()))),
                      4);
            PutLittle(central, 20, static_cast<quint32>(dataSize), 4);
            PutLittle(central, 24, static_cast<quint32>(replaced->second.size()), 4);
        } else {
            const QByteArray local = ReadAt(from, entry.localOffset, kLocalHeaderSize);
            if (local.size() != kLocalHeaderSize || Little(local, 0, 4) != kLocalHeader)
                return EINVAL;
            dataOffset = qint64{entry.localOffset} + kLocalHeaderSize + Little(local, 26, 2) + Little(local, 28, 2);
        }
        // The sizes are in the headers now: no data descriptor follows the data.
        PutLittle(central, 8, Little(central, 8, 2) & ~0x0008u, 2);
        PutLittle(central, 30, 0, 2);  // no extra field
        PutLittle(central, 32, 0, 2);  // no comment
        PutLittle(central, 42, offset, 4);
        QByteArray local(kLocalHeaderSize, '\0');
        PutLittle(local, 0, kLocalHeader, 4);
        local.replace(4, 26, central.mid(6, 26));  // version needed .. name length, extra length
        if (const int error = writer.Write(local + entry.name); error != 0)
            return error;
        const int error =
            replaced != replacements.end() ? writer.Write(data) : CopyRange(from, dataOffset, dataSize, writer);
        if (error != 0)
            return error;
        directory += central + entry.name;
    }
    if (writer.written() + directory.size() >= kZip64Marker)
        return EINVAL;
    QByteArray end(kEndRecordSize, '\0');
    PutLittle(end, 0, kEndOfDirectory, 4);
    PutLittle(end, 8, static_cast<quint32>(entries.size()), 2);
    PutLittle(end, 10, static_cast<quint32>(entries.size()), 2);
    PutLittle(end, 12, static_cast<quint32>(directory.size()), 4);
    PutLittle(end, 16, static_cast<quint32>(writer.written()), 4);
    return writer.Write(directory + end);
}

}  // namespace

std::optional<QStringList> ZipEntryNames(const QString& archivePath)
{
    QFile file(archivePath);
    const auto entries = file.open(QIODevice::ReadOnly) ? Entries(file) : std::nullopt;
    if (!entries)
        return std::nullopt;
    QStringList names;
    for (const Entry& entry : *entries)
        names.append(QString::fromUtf8(entry.name));
    return names;
}

int ReplaceZipEntries(const QString& archivePath, const std::map<QString, QByteArray>& replacements)
{
    QFile from(archivePath);
    if (!from.open(QIODevice::ReadOnly))
        return EIO;
    const auto entries = Entries(from);
    if (!entries)
        return EINVAL;
    const QByteArray target = QFile::encodeName(archivePath + QStringLiteral(".rewritten"));
    const int to = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0)
        return errno;
    ArchiveWriter writer(to);
    int error = WriteArchive(from, *entries, replacements, writer);
    if (error == 0 && ::fsync(to) != 0)
        error = errno;
    if (::close(to) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(target.constData(), QFile::encodeName(archivePath).constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(target.constData());
    return error;
}

}  // namespace orbelin::office
