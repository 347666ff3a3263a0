#pragma once
// The private copy of a plain-text file made into one that LibreOffice reads in the text's own
// encoding and without a question: text in GB18030 is written again in UTF-8 with a byte order
// mark (LibreOffice would read it in the system's charset), and a CSV file becomes a flat
// spreadsheet beside it (csv_sheet.h: its CSV import would ask for the separator).
#include <QString>

namespace orbelin::office {

// Larger plain text is refused: its spreadsheet takes some ten times its size in memory.
inline constexpr qint64 kPlainTextConverted = 16 * 1024 * 1024;

struct PlainTextCopy {
    QString load;           // the file to load: the copy itself, or the spreadsheet beside it
    int error = 0;          // errno of a failed read or write
    bool tooLarge = false;  // larger than kPlainTextConverted, and not converted
};

// `copy`: the private copy of a .txt or .csv file (as its suffix says), judged readable.
PlainTextCopy PreparePlainTextCopy(const QString& copy);

}  // namespace orbelin::office
