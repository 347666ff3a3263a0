// Whether the start of a file reads as text: markup and RTF in the encodings the suites save
// them in do, binary noise does not, even where it begins like markup.
#include "text_content.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orbelin::office {
namespace {

// Every byte value in turn: about 11 % of them stray controls.
QByteArray Noise(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 % 256);
    return bytes;
}

// `text` in UTF-16LE, after a byte order mark when `mark`.
QByteArray Utf16(const QString& text, bool mark)
{
    QByteArray bytes = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (const QChar unit : text) {
        bytes.append(static_cast<char>(unit.unicode() & 0xff));
        bytes.append(static_cast<char>(unit.unicode() >> 8));
    }
    return bytes;
}

// `count` stray controls (BEL) among `size` bytes of markup.
QByteArray MarkupWithControls(qsizetype size, qsizetype count)
{
    QByteArray bytes = "<html>" + QByteArray(size - 6, 'a');
    for (qsizetype i = 0; i < count; ++i)
        bytes[10 + i] = '\a';
    return bytes;
}

struct TextCase {
    const char* name;
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
    QByteArray sample;
    bool text;
};

class TextContent : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextContent, ReadsAsTextOrNot)
{
    EXPECT_EQ(ReadsAsText(GetParam().sample), GetParam().text);
}

const QString kChineseMarkup = QStringLiteral("<html><body>\u62a5\u544a\t\u7b2c\u4e00\u9875\r\n</body></html>");

INSTANTIATE_TEST_SUITE_P(
    Samples, TextContent,
    ::testing::Values(
        TextCase{"asciiMarkup", "<html><body>text\tand\ftabs\r\n</body></html>", true},
        TextCase{"gbkMarkup", "<p>\xB1\xA8\xB8\xE6</p>\r\n", true}, TextCase{"rtf", "{\\rtf1\\ansi text\\par}", true},
        TextCase{"utf16WithMark", Utf16(kChineseMarkup, true), true},
        TextCase{"utf16MarkupWithoutMark", Utf16(kChineseMarkup, false), true}, TextCase{"noise", Noise(4096), false},
        TextCase{"noiseBehindMarkup", "<html>" + Noise(4096), false},
        TextCase{"utf16PrivateUse", Utf16(QStringLiteral("<p>") + QString(20, QChar(0xE123)), true), false},
        TextCase{"utf16UnpairedSurrogates", Utf16(QStringLiteral("<p>") + QString(20, QChar(0xDC01)) + "</p>", true),
                 false},
        TextCase{"aTraceOfControls", MarkupWithControls(600, 5), true},
        TextCase{"moreThanATrace", MarkupWithControls(400, 5), false},
        TextCase{"fewControlsInAShortFile", MarkupWithControls(20, 4), true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
