#pragma once
// ZIP archives written by the tests themselves: every entry stored, not deflated, so that the
// package is exactly the parts given.
#include <QByteArray>

#include <utility>
#include <vector>

namespace orbelin::office {

using ZipPart = std::pair<QByteArray, QByteArray>;  // name, content

QByteArray StoredZip(const std::vector<ZipPart>& parts);

// Writes the archive of the parts to `path`; throws when the file cannot be written. Returns the
// size of the file.
qint64 WriteStoredZip(const QString& path, const std::vector<ZipPart>& parts);

}  // namespace orbelin::office
