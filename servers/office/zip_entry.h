#pragma once
// Reading a ZIP package (an Office Open XML document) without unpacking it: its central
// directory is read once, and entries are read from it as they are asked for.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>
#include <vector>

namespace orbelin::office {

namespace zip {

inline constexpr quint32 kEndOfDirectory = 0x06054b50;
inline constexpr quint32 kDirectoryEntry = 0x02014b50;
inline constexpr quint32 kLocalHeader = 0x04034b50;
inline constexpr int kEndRecordSize = 22;
inline constexpr int kDirectoryEntrySize = 46;
inline constexpr int kLocalHeaderSize = 30;
// A size or offset that only a ZIP64 record holds.
inline constexpr quint32 kZip64Marker = 0xffffffff;

// The little-endian field of `width` bytes at `at` (which must be within `bytes`).
quint32 Field(const QByteArray& bytes, qsizetype at, int width);

}  // namespace zip

// One entry of the central directory.
struct ZipDirectoryEntry {
    QByteArray header;  // the entry's fixed part, zip::kDirectoryEntrySize bytes
    QByteArray name;    // shorter than the header says when the directory is cut short there
    quint32 method = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint32 localOffset = 0;
};

class ZipArchive {
public:
    // Opens the file and reads its central directory.
    explicit ZipArchive(const QString& path);

    // The entries read, in the directory's order, up to the first that could not be read.
    const std::vector<ZipDirectoryEntry>& entries() const { return entries_; }
    // Whether the file has an end record and every entry that it counts was read.
    bool complete() const { return complete_; }
    // Whether the archive is complete and one that a writer can follow without ZIP64 records:
    // no size, offset or count holds ZIP64's marker and no name is cut short.
    bool plain() const { return plain_; }

    // The uncompressed content of the first entry named `name`; nothing when there is none or it
    // is stored in a way this reader does not know (only "stored" and "deflated" are), is larger
    // than `limit` bytes, or its data cannot be read.
    std::optional<QByteArray> Read(const QString& name, qint64 limit);

    // At most `size` bytes at `offset`, never more than the file holds.
    QByteArray ReadAt(qint64 offset, qint64 size);
    QFile& file() { return file_; }

private:
    std::optional<QByteArray> Read(const ZipDirectoryEntry& entry, qint64 limit);

    QFile file_;
    std::vector<ZipDirectoryEntry> entries_;
    bool complete_ = false;
    bool plain_ = false;
};

// The sum of the uncompressed sizes of all entries; nothing when the file is no ZIP archive.
std::optional<qint64> ZipUnpackedSize(const QString& archivePath);

// The uncompressed content of the entry `name`; nothing when the file is no ZIP archive, has no
// such entry, or the entry is stored in a way this reader does not know (only "stored" and
// "deflated" are) or is larger than `limit` bytes.
std::optional<QByteArray> ReadZipEntry(const QString& archivePath, const QString& name, qint64 limit);

}  // namespace orbelin::office
