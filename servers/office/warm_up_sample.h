#pragma once
// The empty document that a spare's warm-up loads, of the type of the batch's first document. It
// is made by LibreOffice once and kept in the cache beside the profile: making one means saving
// it, which loads an export filter that no job needs.
#include "document_family.h"

#include <QByteArray>
#include <QString>

namespace orbelin::office {

// LibreOffice's name of the type to save as, also its extension: `documentType` when the family
// reads it ("doc", "docx"; "xls", "xlsx"; "ppt", "pptx", "odp"), else the family's most common one.
QByteArray WarmUpFormat(DocumentFamily family, const QString& documentType);

// Where the empty document of the format is kept: `cacheDirectory`/warm-up/empty.<format>.
QString KeptWarmUpSample(const QString& cacheDirectory, const QByteArray& format);

// Copies the kept document to `sample` when it is what a server kept, and tells whether it did:
// a regular file of this user's that nobody else may write, of at most 64 KiB, whose SHA-256
// digest is the one the server wrote beside it (`kept`.sha256, written by the same rules), and
// a document of the family. A kept file that is not (a FIFO, a device, a link, a document
// planted or changed by anyone but the server) is removed with its record, so that it is made
// again.
bool CopyKeptSample(const QString& kept, const QString& sample, DocumentFamily family);

// Keeps a copy of the document made, with its digest beside it, both of mode 0600. Each appears
// whole or not at all, since servers started together may each keep one.
void KeepSample(const QString& sample, const QString& kept);

// Removes the kept document and its record, whatever they are.
void ForgetKeptSample(const QString& kept);

}  // namespace orbelin::office
