#pragma once
// The text documents' side of package_links.h: an HTML page or a flat OpenDocument file that
// LibreOffice loads from the private copy is mended first to read as the user's file would.
// HTML gets a <base> of the user's directory, against which its relative pictures resolve; a flat
// OpenDocument file's relatively linked images point at the user's directory, and its file-name
// fields become the text they show of the user's file. Only what is ASCII is inserted (file URLs
// are percent-encoded, other text written as character references), so the page's own encoding
// stays right; UTF-16 pages are left as they are.
#include <QString>

namespace orbelin::office {

// `copyPath`: the private copy (at most `limit` bytes are mended; a larger one is left as it is);
// `userPath`: the user's file. Returns 0, or the errno value of a failed rewrite of the copy.
int MendMarkupLinks(const QString& copyPath, const QString& userPath, qint64 limit);

}  // namespace orbelin::office
