#pragma once
// ZIP archives written by the tests themselves: every entry stored, not deflated, so that the
// package is exactly the parts given; or entries packed by the test itself (PackedZip).
#include <QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

namespace orbelin::office {

using ZipPart = std::pair<QByteArray, QByteArray>;  // name, content

QByteArray StoredZip(const std::vector<ZipPart>& parts);

// Writes the archive of the parts to `path`; throws when the file cannot be written. Returns the
// size of the file.
qint64 WriteStoredZip(const QString& path, const std::vector<ZipPart>& parts);

// An entry whose bytes are already as its method packs them (0 stored, 8 deflated), with the
// CRC-32 and the size of what they unpack to.
struct PackedZipEntry {
    QByteArray name;
    uint16_t method = 0;
    QByteArray packed;
    uint32_t crc = 0;
    uint32_t size = 0;
};

// The archive of the entries: a local header before each, the central directory, its end record.
QByteArray PackedZip(const std::vector<PackedZipEntry>& entries);

// Little-endian fields, as ZIP writes its numbers, appended to `out`.
void Append16(QByteArray& out, uint32_t value);
void Append32(QByteArray& out, uint32_t value);

}  // namespace orbelin::office
