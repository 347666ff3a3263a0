#pragma once
// Office Open XML documents with pictures, written by the test itself: one large photograph (its
// picture is noise, so that its JPEG does not shrink), or pictures linked from outside the
// package. The package stores every part uncompressed.
#include <QString>
#include <QStringList>

namespace orbelin::office {

enum class PictureDocumentKind { Docx, Xlsx };

// Writes a document with a line of text (kWordText or kSheetText) and a `width` x `height`
// picture; throws when the file cannot be written. Returns the size of the file.
qint64 WritePictureDocument(const QString& path, PictureDocumentKind kind, int width = 2000, int height = 1500);

// Writes a document with a line of text and one picture linked (not embedded) from each of
// `targets`, as Word and LibreOffice store links (external relationships: relative references,
// file URLs or network URLs); `showsPath`: a DOCX footer with a FILENAME \p field whose result
// is stale, an XLSX header "&Z&F". Throws when the file cannot be written.
void WriteLinkedPictureDocument(const QString& path, PictureDocumentKind kind, const QStringList& targets,
                                bool showsPath);
// A small JPEG to link to.
void WriteLinkTargetJpeg(const QString& path);

}  // namespace orbelin::office
