/*
 * Replaces entries of a ZIP archive by writing a new archive beside it and renaming that over the
 * old one. ReplaceZipEntries opens both files and WriteArchive goes through the entries in the
 * directory's order, deflating new contents and copying the rest. ArchiveWriter counts the bytes
 * written, which gives the offsets that the new headers need. Failures come back as errno values,
 * and the unfinished file is then removed. Archives that are not plain are refused, since the
 * records written here have no ZIP64 form.
 */
#include "zip_rewrite.h"

#include "platform/files/write_all.h"
#include "zip_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>

namespace orbelin::office {
namespace {

using zip::Field;

// The reverse of zip::Field: 0x1234 with a width of 2 is put as 34 12 (hex), over bytes that are
// already there.
void PutLittle(QByteArray& bytes, qsizetype at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

std::optional<QByteArray> Deflate(const QByteArray& content)
{
    z_stream stream{};
    // Negative window bits: raw deflate data, as ZIP stores it.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives the most that the output can need, so a single deflate call with Z_FINISH
    // is enough; the unused rest is cut off below.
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
    // Borrowed: ReplaceZipEntries opens and closes it.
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
        // Bytes are still due here, so an empty read is a failure or an early end of the file;
        // going on would loop for ever.
        if (piece.isEmpty())
            return EIO;
        if (const int error = writer.Write(piece); error != 0)
            return error;
        // Counts what was really read: 2.5 MiB goes in pieces of 1, 1 and 0.5 MiB, and a short
        // read just takes another round.
        size -= piece.size();
    }
    return 0;
}

int WriteArchive(ZipArchive& from, const std::map<QString, QByteArray>& replacements, ArchiveWriter& writer)
{
    const std::vector<ZipDirectoryEntry>& entries = from.entries();
    // Gathered in memory while the entries are written, because it follows all their data.
    // Replacements that match no entry are passed over; none is added.
    QByteArray directory;
    for (const ZipDirectoryEntry& entry : entries) {
        QByteArray central = entry.header;
        const quint32 offset = static_cast<quint32>(writer.written());
        // Ensures that the cast above lost nothing. An offset equal to the marker is refused as
        // well, since it would point readers to a ZIP64 record.
        if (writer.written() >= zip::kZip64Marker)
            return EINVAL;
        const auto replaced = replacements.find(QString::fromUtf8(entry.name));
        QByteArray data;
        qint64 dataOffset = 0;
        qint64 dataSize = Field(central, 20, 4);
        if (replaced != replacements.end()) {
            const std::optional<QByteArray> deflated = Deflate(replaced->second);
            if (!deflated)
                return ENOMEM;
            data = *deflated;
            dataSize = data.size();
            // The method is set because the old entry may have been stored. The checksum and the
            // size at 24 are of the unpacked content, the size at 20 of the deflated data.
            PutLittle(central, 10, Z_DEFLATED, 2);
            PutLittle(central, 16,
                      static_cast<quint32>(::crc32(0, reinterpret_cast<const Bytef*>(replaced->second.constData()),
                                                   static_cast<uInt>(replaced->second.size()))),
                      4);
            PutLittle(central, 20, static_cast<quint32>(dataSize), 4);
            PutLittle(central, 24, static_cast<quint32>(replaced->second.size()), 4);
        } else {
            const QByteArray local = from.ReadAt(entry.localOffset, zip::kLocalHeaderSize);
            if (local.size() != zip::kLocalHeaderSize || Field(local, 0, 4) != zip::kLocalHeader)
                return EINVAL;
            // Uses the lengths in the local header, whose extra field may differ from the
            // directory's: offset 1000, name 8 and extra 28 give 1066. The sum is made in 64 bits,
            // so that it cannot wrap.
            dataOffset = qint64{entry.localOffset} + zip::kLocalHeaderSize + Field(local, 26, 2) + Field(local, 28, 2);
        }
        // The sizes are in the headers now: no data descriptor follows the data.
        PutLittle(central, 8, Field(central, 8, 2) & ~0x0008u, 2);
        PutLittle(central, 30, 0, 2);  // no extra field
        PutLittle(central, 32, 0, 2);  // no comment
        PutLittle(central, 42, offset, 4);
        QByteArray local(zip::kLocalHeaderSize, '\0');
        PutLittle(local, 0, zip::kLocalHeader, 4);
        // A directory entry has the same fields two bytes further on, so its bytes 6 to 31 become
        // 4 to 29 here. This must follow the changes to central above, or the two headers would
        // disagree.
        local.replace(4, 26, central.mid(6, 26));  // version needed .. name length, extra length
        if (const int error = writer.Write(local + entry.name); error != 0)
            return error;
        const int error =
            replaced != replacements.end() ? writer.Write(data) : CopyRange(from.file(), dataOffset, dataSize, writer);
        if (error != 0)
            return error;
        // The fixed part and the name are all that is kept, which the two zeroed lengths must
        // match.
        directory += central + entry.name;
    }
    if (writer.written() + directory.size() >= zip::kZip64Marker)
        return EINVAL;
    QByteArray end(zip::kEndRecordSize, '\0');
    PutLittle(end, 0, zip::kEndOfDirectory, 4);
    // Fits two bytes, as a plain archive has fewer than 65535 entries.
    PutLittle(end, 8, static_cast<quint32>(entries.size()), 2);
    PutLittle(end, 10, static_cast<quint32>(entries.size()), 2);
    PutLittle(end, 12, static_cast<quint32>(directory.size()), 4);
    // The directory is not written yet, so the count is still the offset at which it will begin.
    PutLittle(end, 16, static_cast<quint32>(writer.written()), 4);
    return writer.Write(directory + end);
}

}  // namespace

std::optional<QStringList> ZipEntryNames(const QString& archivePath)
{
    const ZipArchive archive(archivePath);
    // Asks for plain rather than complete, so that names are given just for archives that
    // ReplaceZipEntries follows too.
    if (!archive.plain())
        return std::nullopt;
    QStringList names;
    for (const ZipDirectoryEntry& entry : archive.entries())
        names.append(QString::fromUtf8(entry.name));
    return names;
}

int ReplaceZipEntries(const QString& archivePath, const std::map<QString, QByteArray>& replacements)
{
    ZipArchive from(archivePath);
    // Tested first because plain() is false for an unopened file too, and the caller is to get EIO
    // for that rather than EINVAL.
    if (!from.file().isOpen())
        return EIO;
    if (!from.plain())
        return EINVAL;
    const QByteArray target = QFile::encodeName(archivePath + QStringLiteral(".rewritten"));
    // With O_EXCL a file or link already under this name makes the open fail instead of being
    // written to. The return below comes before the unlink, so that file is left alone.
    const int to = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0)
        return errno;
    ArchiveWriter writer(to);
    int error = WriteArchive(from, replacements, writer);
    // The content is put on disk before the rename, so that after a crash the archive's name does
    // not stand for data that was never stored.
    if (error == 0 && ::fsync(to) != 0)
        error = errno;
    // Closes whatever happened before, but keeps the first error.
    if (::close(to) != 0 && error == 0)
        error = errno;
    // The rename swaps the archive in one step and is reached only without an error, so a failure
    // leaves the old one whole.
    if (error == 0 && ::rename(target.constData(), QFile::encodeName(archivePath).constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(target.constData());
    return error;
}

}  // namespace orbelin::office
