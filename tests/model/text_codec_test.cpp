/*
 * Checks the path from file bytes to lines and back. DecodeText picks the encoding from a leading
 * mark, or else from the named charset, and yields UTF-16, which SplitLines cuts into lines;
 * EncodeText goes the other way. Malformed input does not raise an error here: decoding puts
 * U+FFFD in its place and EncodeText a question mark. FromUtf8 and ToUtf8 are checked for the same
 * tolerance, both using U+FFFD.
 */
#include "model/text_codec.h"

#include <gtest/gtest.h>

namespace orbelin::model {
namespace {

using namespace std::string_literals;

// "中文 A" in each form a file may take.
const std::string kUtf8Bytes = "\xE4\xB8\xAD\xE6\x96\x87 A";
const std::string kGb18030Bytes = "\xD6\xD0\xCE\xC4 A";
// The s suffix keeps the embedded NULs; built from a plain literal, the string would end at the
// first one.
const std::string kUtf16LeBytes = "\x2D\x4E\x87\x65 \0A\0"s;
const std::string kUtf16BeBytes = "\x4E\x2D\x65\x87\0 \0A"s;
constexpr std::u16string_view kText = u"中文 A";

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The bytes are a std::string because some rows contain NULs.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string charset;
    std::u16string expected;
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, Decodes)
{
    EXPECT_EQ(DecodeText(GetParam().bytes, GetParam().charset), GetParam().expected);
}

// Invalid bytes are replaced one by one: in "a\x80\xE4\xB8b" the stray 80 and both bytes of the
// cut-off sequence give three U+FFFD, not two. An odd last byte in UTF-16 is dropped without a
// replacement. Literals are split after a hex escape where the next character is itself a hex
// digit, since the escape would otherwise swallow it.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeTextTest,
                         ::testing::Values(
                             // A mark wins over the charset.
                             DecodeCase{"Utf8Mark", "\xEF\xBB\xBF" + kUtf8Bytes, "GB18030", std::u16string(kText)},
                             DecodeCase{"Utf16LeMark", "\xFF\xFE" + kUtf16LeBytes, "GB18030", std::u16string(kText)},
                             DecodeCase{"Utf16BeMark", "\xFE\xFF" + kUtf16BeBytes, "GB18030", std::u16string(kText)},
                             DecodeCase{"AnsiGb18030", kGb18030Bytes, "GB18030", std::u16string(kText)},
                             DecodeCase{"AnsiUtf8", kUtf8Bytes, "UTF-8", std::u16string(kText)},
                             DecodeCase{"OnlyAMark", "\xFF\xFE", "UTF-8", u""},
                             DecodeCase{"AstralAfterUtf8Mark", "\xEF\xBB\xBF\xF0\x9F\x98\x80", "UTF-8", u"\U0001F600"},
                             DecodeCase{"OddUtf16ByteDropped",
                                        "\xFF\xFE"
                                        "A\0B"s,
                                        "UTF-8", u"A"},
                             DecodeCase{"LoneSurrogateInUtf16",
                                        "\xFF\xFE"
                                        "\x00\xD8"
                                        "A\0"s,
                                        "UTF-8", u"\uFFFDA"},
                             DecodeCase{"InvalidUtf8AfterMark",
                                        "\xEF\xBB\xBF"
                                        "a\xC3\xFF"
                                        "b",
                                        "UTF-8", u"a\uFFFD\uFFFDb"},
                             DecodeCase{"InvalidAnsiUtf8",
                                        "a\x80\xE4\xB8"
                                        "b",
                                        "UTF-8", u"a\uFFFD\uFFFD\uFFFDb"},
                             DecodeCase{"InvalidGb18030",
                                        "a\xFF"
                                        "b\xD6",
                                        "GB18030", u"a\uFFFDb\uFFFD"},
                             DecodeCase{"UnknownCharsetKeepsAscii",
                                        "a\xE4"
                                        "b",
                                        "NO-SUCH-CHARSET", u"a\uFFFDb"},
                             // Without a mark UTF-16 is taken for ANSI text: its NULs survive decoding.
                             DecodeCase{"Utf16WithoutMark", "A\0B\0"s, "UTF-8", u"A\0B\0"s}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SplitLinesTest, FollowsTheLineRules)
{
    using Lines = std::vector<std::u16string>;
    // CR LF is one break, but LF CR is two and leaves an empty line between them. A break at the
    // very end opens no further line, so "a\r\n" is one line and "\r\n" is one empty line. A NUL
    // ends the whole text, not just its line: "a\r\nb\0c\r\nd" gives a and b, and d is lost.
    const struct {
        std::u16string text;
        Lines expected;
    } cases[] = {
        {u"", {}},
        {u"a", {u"a"}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\rb", {u"a", u"b"}},
        {u"a\nb", {u"a", u"b"}},
        {u"a\n\rb", {u"a", u"", u"b"}},
        {u"a\r\r\nb\n", {u"a", u"", u"b"}},
        {u"a\r\n", {u"a"}},
        {u"a\r", {u"a"}},
        {u"\r\n", {u""}},
        {u"a\r\n\r\n", {u"a", u""}},
        {u"\r\na\r\n\r\nb", {u"", u"a", u"", u"b"}},
        {u" a \t\r\n", {u" a \t"}},
        {u"a\r\nb\0c\r\nd"s, {u"a", u"b"}},
        {u"\0a"s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.expected) << ToUtf8(c.text);
}

TEST(SplitLinesTest, Utf16FileWithoutMarkEndsAtItsFirstNul)
{
    // DecodeText keeps the NUL after A as a character, and SplitLines then stops there, so B and
    // the second line never appear.
    EXPECT_EQ(SplitLines(DecodeText("A\0B\0\r\0\n\0C\0"s, "UTF-8")), std::vector<std::u16string>{u"A"});
}

TEST(EncodeTextTest, ReplacesWhatTheCharsetCannotHold)
{
    // One question mark stands for one character, so the surrogate pair of U+1F600 gives a single
    // one. An unknown charset still passes ASCII through, and UTF-8 output carries no mark.
    const struct {
        std::u16string text;
        std::string charset;
        std::string expected;
    } cases[] = {
        {std::u16string(kText), "GB18030", kGb18030Bytes},
        {std::u16string(kText), "UTF-8", kUtf8Bytes},
        {u"a中b", "ISO-8859-1", "a?b"},
        {u"\U0001F600!", "ISO-8859-1", "?!"},
        {u"a\xD800"
         "b",
         "GB18030", "a?b"},
        {u"x\xDC00", "UTF-8", "x?"},
        {u"é1", "NO-SUCH-CHARSET", "?1"},
        {u"2\r\n", "ANSI_X3.4-1968", "2\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeText(c.text, c.charset), c.expected) << ToUtf8(c.text) << " " << c.charset;
}

TEST(Utf8Test, ReplacesWhatIsNotUtf8)
{
    // Each byte of a malformed sequence gets its own U+FFFD: two for the overlong form, three for
    // the surrogate, four for the value beyond the range.
    EXPECT_EQ(FromUtf8("\xC0\xAF"
                       "a\xED\xA0\x80"),
              u"\uFFFD\uFFFDa\uFFFD\uFFFD\uFFFD");                         // overlong, surrogate
    EXPECT_EQ(FromUtf8("\xF4\x90\x80\x80"), u"\uFFFD\uFFFD\uFFFD\uFFFD");  // beyond U+10FFFF
    // ToUtf8 writes a lone surrogate as U+FFFD, in bytes EF BF BD, where EncodeText with UTF-8
    // writes a question mark.
    EXPECT_EQ(ToUtf8(u"\xDC00\U0001F600"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
    EXPECT_EQ(FromUtf8(ToUtf8(kText)), kText);
}

TEST(IsUtf8CharsetTest, RecognisesTheSpellings)
{
    // Case does not matter, and the separator may be a hyphen, an underscore or absent. Starting
    // with UTF is not enough, as UTF-16 below shows.
    for (const char* name : {"UTF-8", "utf8", "utf-8", "UTF8", "utf_8"})
        EXPECT_TRUE(IsUtf8Charset(name)) << name;
    for (const char* name : {"GB18030", "ANSI_X3.4-1968", "UTF-16", ""})
        EXPECT_FALSE(IsUtf8Charset(name)) << name;
}

}  // namespace
}  // namespace orbelin::model
