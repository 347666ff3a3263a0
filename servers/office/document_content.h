#pragma once
// What a file under the name of an office document holds, judged before LibreOffice loads it:
// LibreOffice's type detection reads whatever no other filter claims through its plain-text or
// HTML import, which for such a name is noise, not a document, and for a large file costs tens
// of seconds and dozens of pages.
#include "compound_file.h"
#include "document_family.h"

#include <QByteArray>
#include <QString>

namespace orbelin::office {

enum class ContentVerdict {
    Readable,     // LibreOffice may load it
    NotOfFamily,  // text that is no document, noise, or a compound file of another kind
    Damaged,      // a document's signature before a header that no such document has
};

// How much of the start of the file CheckDocumentContent needs as `head`.
constexpr qsizetype kDocumentHeadSize = 64 * 1024;

// `fileName`: the document's name (only names of binary, Office Open XML and OpenDocument
// documents and templates, .doc, .docx, .odt, ..., RTF and plain text, .txt and .csv, are
// judged; other text formats' names, .html, .fodt, ..., are always Readable). Plain text is of
// one family only: .txt the word processor's, .csv the spreadsheet application's.
// `head`: the file's first kDocumentHeadSize bytes (fewer when it is shorter); `size`: its size;
// `read`: the rest of it, for a compound file's directory.
ContentVerdict CheckDocumentContent(const QString& fileName, DocumentFamily family, const QByteArray& head, qint64 size,
                                    const ReadAt& read);

}  // namespace orbelin::office
