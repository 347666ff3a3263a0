/*
 * Checks how plain text and CSV are taken in: the first test has an encoding guessed from bytes
 * and then decodes the bytes with that guess, the second turns CSV text into a flat spreadsheet
 * and looks for pieces of its XML. Both work on literals in memory, with no files. The two steps
 * of the first test belong together, since the decoder is given the encoding that the guess must
 * return.
 */
#include "plain_text.h"

#include "csv_sheet.h"

#include <gtest/gtest.h>

#include <optional>

namespace orbelin::office {
namespace {

TEST(PlainText, EncodingIsTheMarksElseUtf8ElseGb18030)
{
    // Both byte orders of UTF-16 give the same encoding value, so the decoder has to read the
    // order from the mark: FF FE 2D 4E and FE FF 4E 2D are both U+4E2D. The mark itself is not
    // part of the text. D6 D0 is no UTF-8, as D6 needs a continuation byte after it, so that row
    // falls to GB18030. FF is valid in neither, which leaves no encoding.
    const struct {
        QByteArray bytes;
        std::optional<TextEncoding> encoding;
        QString text;
    } cases[] = {
        {"\xEF\xBB\xBF\xE4\xB8\xAD", TextEncoding::Utf8WithMark, QStringLiteral("中")},
        {QByteArray("\xFF\xFE\x2D\x4E", 4), TextEncoding::Utf16WithMark, QStringLiteral("中")},
        {QByteArray("\xFE\xFF\x4E\x2D", 4), TextEncoding::Utf16WithMark, QStringLiteral("中")},
        {"plain \xE4\xB8\xAD", TextEncoding::Utf8, QStringLiteral("plain 中")},
        // A character cut at the end of a file's start is no error.
        {"cut \xE4\xB8", TextEncoding::Utf8, QStringLiteral("cut ")},
        {"\xD6\xD0\xCE\xC4", TextEncoding::Gb18030, QStringLiteral("中文")},
        {"bytes \x80\xFF", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainTextEncoding(c.bytes), c.encoding) << c.bytes.toHex().toStdString();
        // The row without an encoding has nothing to decode with, and for the cut row only the
        // guess is checked.
        if (c.encoding && !c.bytes.startsWith("cut")) {
            EXPECT_EQ(DecodedPlainText(c.bytes, *c.encoding), c.text) << c.bytes.toHex().toStdString();
        }
    }
}

TEST(CsvSheet, FieldsAreCellsNumbersNumbersAndQuotesKeepWhatTheyHold)
{
    // Holds six records, ended by \r\n or a bare \n. The break inside the quotes of "two\nlines"
    // ends no record, and a doubled quote stands for one quote.
    const QString sheet = QString::fromUtf8(FlatSpreadsheetOfCsv(
        QStringLiteral("名称,数量\r\n\"a, \"\"b\"\"\",12\n\"two\nlines\",-3.5\r\n,<&>\r\n\r\nlast"),
        QStringLiteral("清单 [1]")));
    // The brackets of the sheet name become underscores, a quoted line break becomes a second
    // paragraph, and the blank line becomes a row with one empty cell.
    const QString expected[] = {
        QStringLiteral("<table:table table:name=\"清单 _1_\">"),
        QStringLiteral("<table:table-row><table:table-cell office:value-type=\"string\"><text:p>名称</text:p>"
                       "</table:table-cell><table:table-cell office:value-type=\"string\"><text:p>数量</text:p>"
                       "</table:table-cell></table:table-row>"),
        QStringLiteral("<text:p>a, &quot;b&quot;</text:p></table:table-cell><table:table-cell "
                       "office:value-type=\"float\" office:value=\"12\"><text:p>12</text:p>"),
        QStringLiteral("<text:p>two</text:p><text:p>lines</text:p></table:table-cell><table:table-cell "
                       "office:value-type=\"float\" office:value=\"-3.5\">"),
        QStringLiteral("<table:table-row><table:table-cell/><table:table-cell office:value-type=\"string\">"
                       "<text:p>&lt;&amp;&gt;</text:p></table:table-cell></table:table-row>"
                       "<table:table-row><table:table-cell/></table:table-row>"),
        QStringLiteral("<text:p>last</text:p></table:table-cell></table:table-row></table:table>"),
    };
    for (const QString& part : expected)
        EXPECT_TRUE(sheet.contains(part)) << part.toStdString() << "\nin\n" << sheet.toStdString();
    // Counts opening tags only. The last record has no line end and still makes a row, and nothing
    // follows it.
    EXPECT_EQ(sheet.count(QStringLiteral("<table:table-row>")), 6);
}

}  // namespace
}  // namespace orbelin::office
