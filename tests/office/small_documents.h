#pragma once
// The smallest Office Open XML documents that show one case each, written by the tests
// themselves.
#include <QString>

namespace orbelin::office {

// A DOCX whose main part holds `bodies` w:body elements of one paragraph each ("Body 1", ...)
// and names no page size: LibreOffice prints each body on a page of its own page style.
void WriteSeveralBodiesDocx(const QString& path, int bodies);

// A DOCX and an XLSX whose text (kWordText, kSheetText) carries a reviewer's comment.
void WriteCommentedDocx(const QString& path);
void WriteCommentedXlsx(const QString& path);

}  // namespace orbelin::office
