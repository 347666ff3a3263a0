#pragma once
// Which documents an object model opens: the word processor's models open word-processing
// documents, the spreadsheet models spreadsheets, the presentation model presentations. Anything else gets an error
// reply rather than pages of whatever LibreOffice made of it.
#include "automation_object.h"

#include <QString>

namespace orbelin::office {

enum class DocumentFamily { WordProcessing, Spreadsheet, Presentation };

// The failure for a file that is not of the family: names the file and what it is not.
MemberFailure NotOfFamily(const QString& path, DocumentFamily family);

}  // namespace orbelin::office
