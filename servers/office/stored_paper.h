#pragma once
// Whether a document names its paper. LibreOffice's Word import gives a section that names no
// size US Letter, whatever LibreOffice's default paper is, so the server must tell.
#include <QString>

namespace orbelin::office {

// True for a Word document in Office Open XML none of whose sections names a page size
// (no w:pgSz in its main part). False for every other file, also one that cannot be read.
bool WordDocumentNamesNoPaper(const QString& path);

// True for a Word document in Office Open XML that LibreOffice opens read-only, so that it
// refuses to change its page styles: its settings protect it against writing (w:writeProtection)
// or enforce read-only editing (w:documentProtection w:edit="readOnly"). False for every other
// file, also one that cannot be read.
bool WordDocumentOpensReadOnly(const QString& path);

}  // namespace orbelin::office
