#pragma once
// A CSV file as a flat OpenDocument spreadsheet that LibreOffice loads without asking anything:
// its CSV import would ask for the separator and the charset, a question a batch cannot answer.
// Fields are separated by commas and may be quoted with '"' (a doubled one stands for itself,
// line breaks within quotes stay in the field); a field that is a plain decimal number becomes
// a number, every other one text, as the suites' CSV import makes them.
#include <QByteArray>
#include <QString>

namespace orbelin::office {

// The flat spreadsheet (.fods) of the CSV `text`, its one sheet named `sheetName`.
QByteArray FlatSpreadsheetOfCsv(const QString& text, const QString& sheetName);

}  // namespace orbelin::office
