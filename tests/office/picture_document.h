#pragma once
// Office Open XML documents with one large photograph, written by the test itself: the picture
// is noise, so that its JPEG does not shrink, and the package stores every part uncompressed.
#include <QString>

namespace orbelin::office {

enum class PictureDocumentKind { Docx, Xlsx };

// Writes a document with a line of text (kWordText or kSheetText) and a `width` x `height`
// picture; throws when the file cannot be written. Returns the size of the file.
qint64 WritePictureDocument(const QString& path, PictureDocumentKind kind, int width = 2000, int height = 1500);

}  // namespace orbelin::office
