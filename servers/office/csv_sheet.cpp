/*
 * Turns CSV text into a flat OpenDocument spreadsheet: one XML document that holds one table.
 * CsvRecords first splits the whole text into records and fields; FlatSpreadsheetOfCsv then writes
 * a row for each record, and AppendCell makes each field a number, a string or an empty cell. Cell
 * text and the sheet's name pass through Escaped on their way into the XML.
 */
#include "csv_sheet.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace orbelin::office {
namespace {

using Record = QStringList;

// One pass over the characters, in which `quoted` decides whether commas and line breaks are data
// or separators. The line a,"b ""x""", gives three fields: a, then b "x", then an empty one. A
// quote left open runs to the end of the text, and what it gathered is kept as the last field.
std::vector<Record> CsvRecords(const QString& text)
{
    std::vector<Record> records;
    Record record;
    QString field;
    bool quoted = false;
    bool anything = false;  // the record holds a field, even an empty one
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                // The quoting ends here but the field does not: "ab"c gives abc.
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            // A line of just "" is thus a record with one empty field, while a blank line is a
            // record with none.
            anything = true;
        } else if (c == u',') {
            record << field;
            field.clear();
            anything = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            if (anything || !field.isEmpty())
                record << field;
            // Blank lines are kept as empty records, so the rows after them stay in their places.
            records.push_back(record);
            record.clear();
            field.clear();
            anything = false;
        } else {
            field += c;
            anything = true;
        }
    }
    // The last record may lack a line break; text that ends with one gets no extra row.
    if (anything || !field.isEmpty()) {
        record << field;
        records.push_back(record);
    }
    return records;
}

QString Escaped(const QString& text)
{
    // This escapes double quotes as well as markup, which the sheet's name needs inside its
    // attribute.
    QString escaped = text.toHtmlEscaped();
    // Characters XML 1.0 cannot hold at all.
    escaped.removeIf([](QChar c) { return c < u' ' && c != u'\t' && c != u'\n' && c != u'\r'; });
    return escaped;
}

void AppendCell(QString& xml, const QString& field)
{
    // -12.50 is a number, while 1e5, +3 and .5 stay text. The decimal mark is a point, whatever
    // the locale.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (field.isEmpty()) {
        xml += QStringLiteral("<table:table-cell/>");
        return;
    }
    if (number.match(field).hasMatch())
        xml += QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\">").arg(field);
    else
        xml += QStringLiteral("<table:table-cell office:value-type=\"string\">");
    // Line breaks within a field are paragraphs of the cell.
    for (const QString& line : field.split(u'\n'))
        xml += QStringLiteral("<text:p>") + Escaped(QString(line).remove(u'\r')) + QStringLiteral("</text:p>");
    xml += QStringLiteral("</table:table-cell>");
}

}  // namespace

QByteArray FlatSpreadsheetOfCsv(const QString& text, const QString& sheetName)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
                                 "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
                                 "<office:body><office:spreadsheet>");
    // The characters a sheet's name cannot hold.
    QString name = sheetName;
    // Each such character is replaced one for one: "Q1/Q2" becomes "Q1_Q2".
    for (QChar& c : name)
        if (QStringView(u":\\/?*[]'").contains(c))
            c = u'_';
    xml += QStringLiteral("<table:table table:name=\"%1\">").arg(Escaped(name));
    for (const Record& record : CsvRecords(text)) {
        xml += QStringLiteral("<table:table-row>");
        for (const QString& field : record)
            AppendCell(xml, field);
        // A row element must hold at least one cell, so a blank line gets an empty one.
        if (record.isEmpty())
            xml += QStringLiteral("<table:table-cell/>");
        xml += QStringLiteral("</table:table-row>");
    }
    xml += QStringLiteral("</table:table></office:spreadsheet></office:body></office:document>\n");
    // The bytes must be UTF-8, as the XML declaration above says.
    return xml.toUtf8();
}

}  // namespace orbelin::office
