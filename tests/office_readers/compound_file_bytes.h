#pragma once
// The smallest OLE compound files, built by the tests: 512-byte sectors, one allocation table
// sector, one directory sector and each stream in whole sectors of its own.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace orbelin::office {

using CompoundStream = std::pair<QString, QByteArray>;  // name, content

// At most three streams, all at the top of the file (children of the root entry).
QByteArray CompoundFileBytes(const std::vector<CompoundStream>& streams);

// Reads from `bytes` as CompoundFile and CheckDocumentContent read from a file.
QByteArray ReadFrom(const QByteArray& bytes, qint64 offset, qsizetype size);

}  // namespace orbelin::office
