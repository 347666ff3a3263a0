#pragma once
// Which documents an object model opens: the word processor's models open word-processing
// documents, the spreadsheet models spreadsheets. Anything else gets an error reply rather than
// pages of whatever LibreOffice made of it.
#include <QByteArray>
#include <QString>

#include "automation_object.h"

namespace orbelin::office {

enum class DocumentFamily { WordProcessing, Spreadsheet };

// The failure for a file that is not of the family: names the file and what it is not.
MemberFailure NotOfFamily(const QString& path, DocumentFamily family);

// True when LibreOffice could only read the file through its plain-text import (Writer's
// "Text", Calc's "Text - txt - csv"), although its name is that of a binary or Office Open XML
// document (.doc, .docx, .xls, .xlsx, ...): LibreOffice's type detection falls back to that
// import for content no other filter claims, which for such a name is noise, not a document.
// `head` is the start of the file. Names that are text formats (.txt, .csv, .rtf, .html, flat
// ODF, ...) are never refused here.
bool OnlyPlainTextUnderDocumentName(const QString& fileName, const QByteArray& head);

// How much of the file OnlyPlainTextUnderDocumentName needs.
constexpr qsizetype kDocumentHeadSize = 512;

}  // namespace orbelin::office
