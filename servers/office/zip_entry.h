#pragma once
// Reading a ZIP package (an Office Open XML document) without unpacking it.
#include <QByteArray>
#include <QString>

#include <optional>

namespace orbelin::office {

// The sum of the uncompressed sizes of all entries; nothing when the file is no ZIP archive.
std::optional<qint64> ZipUnpackedSize(const QString& archivePath);

// The uncompressed content of the entry `name`; nothing when the file is no ZIP archive, has no
// such entry, or the entry is stored in a way this reader does not know (only "stored" and
// "deflated" are) or is larger than `limit` bytes.
std::optional<QByteArray> ReadZipEntry(const QString& archivePath, const QString& name, qint64 limit);

}  // namespace orbelin::office
