/*
 * Reads a ZIP archive by way of the central directory near its end. The constructor finds the end
 * record, walks the directory into entries_ and sets complete_ and plain_ last, so that each early
 * return leaves both false. Read then finds an entry, checks its local header and returns the
 * data, through Inflate when it is deflated. File content is fetched by ReadAt, which may give
 * fewer bytes than asked for, so lengths are checked before the bytes are relied on.
 */
#include "zip_entry.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

namespace orbelin::office {
namespace zip {

quint32 Field(const QByteArray& bytes, qsizetype at, int width)
{
    // Goes from the highest byte down: bytes 34 12 (hex) give 0x12, then 0x1234. The unsigned cast
    // keeps a byte of 0x80 or more from being sign-extended over the bytes already gathered.
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

}  // namespace zip

namespace {

constexpr int kMaxCommentSize = 0xffff;

std::optional<QByteArray> Inflate(const QByteArray& compressed, qint64 size)
{
    // The buffer is exactly as large as the directory says. Longer content never reaches
    // Z_STREAM_END, and shorter content fails the comparison with total_out.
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

}  // namespace

ZipArchive::ZipArchive(const QString& path) : file_(path)
{
    using zip::Field;
    if (!file_.open(QIODevice::ReadOnly) || file_.size() < zip::kEndRecordSize)
        return;
    // The 22-byte end record may be followed by a comment of up to 65535 bytes, so it is looked
    // for in the last 65557 bytes, or in the whole of a smaller file.
    const qint64 tailStart = std::max<qint64>(0, file_.size() - zip::kEndRecordSize - kMaxCommentSize);
    const QByteArray tail = ReadAt(tailStart, file_.size() - tailStart);
    // The search runs backwards from the last place where the record fits, which is where it
    // stands when there is no comment. A negative end means that it was not found.
    qsizetype end = tail.size() - zip::kEndRecordSize;
    while (end >= 0 && Field(tail, end, 4) != zip::kEndOfDirectory)
        --end;
    if (end < 0)
        return;
    const quint32 count = Field(tail, end + 10, 2);
    const quint32 directorySize = Field(tail, end + 12, 4);
    const quint32 directoryOffset = Field(tail, end + 16, 4);
    bool plain = count != 0xffff && directorySize != zip::kZip64Marker && directoryOffset != zip::kZip64Marker;
    const QByteArray directory = ReadAt(directoryOffset, directorySize);
    qsizetype at = 0;
    for (quint32 i = 0; i < count; ++i) {
        // The size test comes first because Field must stay within the bytes. Entries read before
        // a damaged one are kept, but the archive is not complete.
        if (at + zip::kDirectoryEntrySize > directory.size() || Field(directory, at, 4) != zip::kDirectoryEntry)
            return;
        const quint32 nameSize = Field(directory, at + 28, 2);
        ZipDirectoryEntry entry{directory.mid(at, zip::kDirectoryEntrySize),
                                directory.mid(at + zip::kDirectoryEntrySize, nameSize),
                                Field(directory, at + 10, 2),
                                Field(directory, at + 20, 4),
                                Field(directory, at + 24, 4),
                                Field(directory, at + 42, 4)};
        // mid cuts the name at the directory's end, so a short name shows a truncated directory.
        // When that happens in the last entry, the archive is complete but not plain.
        plain = plain && entry.name.size() == static_cast<qsizetype>(nameSize) &&
                entry.compressedSize != zip::kZip64Marker && entry.size != zip::kZip64Marker &&
                entry.localOffset != zip::kZip64Marker;
        entries_.push_back(std::move(entry));
        // Steps over the name, extra field and comment: with 8, 4 and 0 bytes of them the next
        // entry is 46 + 12 = 58 bytes on.
        at += zip::kDirectoryEntrySize + nameSize + Field(directory, at + 30, 2) + Field(directory, at + 32, 2);
    }
    complete_ = true;
    plain_ = plain;
}

QByteArray ZipArchive::ReadAt(qint64 offset, qint64 size)
{
    if (offset < 0 || size < 0 || offset > file_.size() || !file_.seek(offset))
        return {};
    // A damaged size field must not ask for gigabytes: read allocates what it is asked for.
    return file_.read(std::min(size, file_.size() - offset));
}

std::optional<QByteArray> ZipArchive::Read(const QString& name, qint64 limit)
{
    const QByteArray wanted = name.toUtf8();
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const ZipDirectoryEntry& candidate) { return candidate.name == wanted; });
    return entry != entries_.end() ? Read(*entry, limit) : std::nullopt;
}

std::optional<QByteArray> ZipArchive::Read(const ZipDirectoryEntry& entry, qint64 limit)
{
    // The limit is held against the stated size before any data is read, and Inflate never yields
    // more than that size. A small entry therefore cannot unpack past the limit.
    if (entry.size > limit || (entry.method != 0 && entry.method != Z_DEFLATED))
        return std::nullopt;
    // The local header is needed too: its own name and extra field lengths, which may differ from
    // the directory's, tell where the data begins.
    const QByteArray local = ReadAt(entry.localOffset, zip::kLocalHeaderSize);
    if (local.size() != zip::kLocalHeaderSize || zip::Field(local, 0, 4) != zip::kLocalHeader)
        return std::nullopt;
    const QByteArray data =
        ReadAt(entry.localOffset + zip::kLocalHeaderSize + zip::Field(local, 26, 2) + zip::Field(local, 28, 2),
               entry.compressedSize);
    if (data.size() != static_cast<qsizetype>(entry.compressedSize))
        return std::nullopt;
    if (entry.method == 0)
        return entry.size == entry.compressedSize ? std::optional<QByteArray>(data) : std::nullopt;
    return Inflate(data, entry.size);
}

std::optional<qint64> ZipUnpackedSize(const QString& archivePath)
{
    const ZipArchive archive(archivePath);
    if (!archive.complete())
        return std::nullopt;
    // Adds up the sizes that the directory states, without unpacking anything. The sum is 64 bits
    // wide because a single entry may already state nearly 4 GiB.
    qint64 total = 0;
    for (const ZipDirectoryEntry& entry : archive.entries())
        total += entry.size;
    return total;
}

std::optional<QByteArray> ReadZipEntry(const QString& archivePath, const QString& name, qint64 limit)
{
    // Opens the file and reads its directory anew at each call; a ZipArchive that is kept does so
    // once for several entries.
    return ZipArchive(archivePath).Read(name, limit);
}

}  // namespace orbelin::office
