#pragma once
// Reading one part of a ZIP package (an Office Open XML document) without unpacking the rest.
#include <QByteArray>
#include <QString>
#include <optional>

namespace orbelin::office {

// The uncompressed content of the entry `name`; nothing when the file is no ZIP archive, has no
// such entry, or the entry is stored in a way this reader does not know (only "stored" and
// "deflated" are) or is larger than `limit` bytes.
std::optional<QByteArray> ReadZipEntry(const QString& archivePath, const QString& name, qint64 limit);

}  // namespace orbelin::office
