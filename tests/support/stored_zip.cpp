/*
 * Builds ZIP archives in memory, byte by byte. Plain parts are first turned into entries with
 * method 0 and a computed CRC-32, then go through the same packing as entries the caller prepared.
 * Packing fills two buffers side by side, the local headers with their data and the central
 * directory, and joins them at the end.
 */
#include "support/stored_zip.h"

#include <QFile>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace orbelin::office {

void Append16(QByteArray& out, uint32_t value)
{
    // Low byte first: 0x1234 is appended as 34 12. Bits above the sixteenth are dropped.
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void Append32(QByteArray& out, uint32_t value)
{
    Append16(out, value & 0xffff);
    Append16(out, value >> 16);
}

QByteArray PackedZip(const std::vector<PackedZipEntry>& entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const PackedZipEntry& entry : entries) {
        // The run of fields from the version needed to the extra field's length is the same in the
        // local header and the directory record, so it is built once and used in both.
        QByteArray common;
        Append16(common, 20);  // version needed
        Append16(common, 0);   // flags
        Append16(common, entry.method);
        Append16(common, 0);     // time
        Append16(common, 0x21);  // date: 1980-01-01
        Append32(common, entry.crc);
        Append32(common, static_cast<uint32_t>(entry.packed.size()));
        Append32(common, entry.size);
        Append16(common, static_cast<uint32_t>(entry.name.size()));
        Append16(common, 0);  // extra field
        // Taken before the local header is appended, because the directory record must point at
        // that header's first byte.
        const auto offset = static_cast<uint32_t>(archive.size());
        // Little-endian order puts this signature in the file as 50 4b 03 04, the letters PK
        // first.
        Append32(archive, 0x04034b50);
        archive += common + entry.name + entry.packed;
        Append32(directory, 0x02014b50);
        Append16(directory, 20);  // made by
        directory += common;
        Append16(directory, 0);  // comment
        Append16(directory, 0);  // disk
        Append16(directory, 0);  // internal attributes
        Append32(directory, 0);  // external attributes
        Append32(directory, offset);
        directory += entry.name;
    }
    // Must be read before the directory is appended; the end record gives it as the directory's
    // start.
    const auto directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory;
    Append32(archive, 0x06054b50);
    Append16(archive, 0);
    Append16(archive, 0);
    // The count goes in twice: entries on this disk, then entries in total, equal in a single-file
    // archive.
    Append16(archive, static_cast<uint32_t>(entries.size()));
    Append16(archive, static_cast<uint32_t>(entries.size()));
    Append32(archive, static_cast<uint32_t>(directory.size()));
    Append32(archive, directoryOffset);
    Append16(archive, 0);
    return archive;
}

QByteArray StoredZip(const std::vector<ZipPart>& parts)
{
    std::vector<PackedZipEntry> entries;
    // Stored bytes are their own packed form, so the packed and unpacked sizes agree and the CRC
    // is taken over the content itself.
    for (const auto& [name, content] : parts)
        entries.push_back({name, 0, content,
                           static_cast<uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(content.constData()),
                                                         static_cast<uInt>(content.size()))),
                           static_cast<uint32_t>(content.size())});
    return PackedZip(entries);
}

qint64 WriteStoredZip(const QString& path, const std::vector<ZipPart>& parts)
{
    const QByteArray archive = StoredZip(parts);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return archive.size();
}

}  // namespace orbelin::office
