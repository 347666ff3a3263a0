#include "zip_entry.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <utility>

namespace orbelin::office {
namespace {

constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr int kEndRecordSize = 22;
constexpr int kMaxCommentSize = 0xffff;

quint32 Little(const QByteArray& bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

QByteArray ReadAt(QFile& file, qint64 offset, qint64 size)
{
    if (offset < 0 || size < 0 || offset > file.size() || !file.seek(offset))
        return {};
    // A damaged size field must not ask for gigabytes: read allocates what it is asked for.
    return file.read(std::min(size, file.size() - offset));
}

std::optional<QByteArray> Inflate(const QByteArray& compressed, qint64 size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits: raw deflate data, as ZIP stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.total_out != static_cast<uLong>(size))
        return std::nullopt;
    return out;
}

// The archive's central directory and its number of entries; nothing when it is no ZIP archive.
std::optional<std::pair<QByteArray, quint32>> CentralDirectory(QFile& file)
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
    return std::pair(ReadAt(file, Little(tail, end + 16, 4), Little(tail, end + 12, 4)), Little(tail, end + 10, 2));
}

}  // namespace

std::optional<qint64> ZipUnpackedSize(const QString& archivePath)
{
    QFile file(archivePath);
    const auto central = file.open(QIODevice::ReadOnly) ? CentralDirectory(file) : std::nullopt;
    if (!central)
        return std::nullopt;
    const auto& [directory, entries] = *central;
    qint64 total = 0;
    qsizetype at = 0;
    for (quint32 i = 0; i < entries; ++i) {
        if (at + 46 > directory.size() || Little(directory, at, 4) != kDirectoryEntry)
            return std::nullopt;
        total += Little(directory, at + 24, 4);
        at += 46 + Little(directory, at + 28, 2) + Little(directory, at + 30, 2) + Little(directory, at + 32, 2);
    }
    return total;
}

std::optional<QByteArray> ReadZipEntry(const QString& archivePath, const QString& name, qint64 limit)
{
    QFile file(archivePath);
    const auto central = file.open(QIODevice::ReadOnly) ? CentralDirectory(file) : std::nullopt;
    if (!central)
        return std::nullopt;
    const auto& [directory, entries] = *central;
    const QByteArray wanted = name.toUtf8();
    qsizetype at = 0;
    for (quint32 i = 0; i < entries && at + 46 <= directory.size(); ++i) {
        if (Little(directory, at, 4) != kDirectoryEntry)
            return std::nullopt;
        const quint32 method = Little(directory, at + 10, 2);
        const quint32 compressedSize = Little(directory, at + 20, 4);
        const quint32 size = Little(directory, at + 24, 4);
        const quint32 nameSize = Little(directory, at + 28, 2);
        const quint32 skipped = Little(directory, at + 30, 2) + Little(directory, at + 32, 2);
        const quint32 localOffset = Little(directory, at + 42, 4);
        if (directory.mid(at + 46, nameSize) == wanted) {
            if (size > limit || (method != 0 && method != Z_DEFLATED))
                return std::nullopt;
            const QByteArray local = ReadAt(file, localOffset, 30);
            if (local.size() != 30 || Little(local, 0, 4) != kLocalHeader)
                return std::nullopt;
            const QByteArray data =
                ReadAt(file, localOffset + 30 + Little(local, 26, 2) + Little(local, 28, 2), compressedSize);
            if (data.size() != static_cast<qsizetype>(compressedSize))
                return std::nullopt;
            if (method == 0)
                return size == compressedSize ? std::optional<QByteArray>(data) : std::nullopt;
            return Inflate(data, size);
        }
        at += 46 + nameSize + skipped;
    }
    return std::nullopt;
}

}  // namespace orbelin::office
