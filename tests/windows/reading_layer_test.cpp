// The model's reading layer on Windows: the ANSI code page, byte-order marks, and files that
// their writer still holds open.
#include "model/errors.h"
#include "model/text_codec.h"
#include "platform/files/local_temp_directory.h"
#include "support/scratch_directory.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orbelin::model {
namespace {

using files::LocalTempDirectory;
using files::SystemTempPath;

using Lines = std::vector<std::u16string>;

// A data file as a Chinese Windows writes it, in code page 936, and the lines it holds.
const std::string kCodePage936Bytes =
    "   2  \xB1\xA8\xB8\xE6/\xB5\xDA\xD2\xBB\xBC\xBE\xB6\xC8.docx&\xB8\xBD\xBC\xFE\r\n"
    "   1  \xCD\xBC\xC6\xAC.jpg\r\n\r\n  10  \xB1\xED\xB8\xF1.xlsx";
// The empty third entry is the blank line between the two consecutive CRLFs in the bytes; no break
// follows the last line there, so no fifth entry follows here.
const Lines kLines = {u"   2  报告/第一季度.docx&附件", u"   1  图片.jpg", u"", u"  10  表格.xlsx"};

// Puts CRLF between lines and none after the last, the shape of kCodePage936Bytes.
std::u16string Joined(const Lines& lines)
{
    std::u16string text;
    // The last line is known by its address, not its text, so an equal line earlier still gets its
    // break; the loop must therefore bind by reference.
    for (const std::u16string& line : lines)
        text += line + (&line == &lines.back() ? u"" : u"\r\n");
    return text;
}

// Writes the mark, then two bytes per code unit: 报 (U+62A5) becomes 62 A5 in big-endian order and
// A5 62 in little-endian.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // The braces build the string from two characters, so the zero high byte of an ASCII unit
        // is kept.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Paths as Windows shows them in error texts.
std::string Shown(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

class ReadingLayerTest : public ::testing::Test {
protected:
    testing::ScratchDirectory scratch;
    // Built from scratch's path, so it must stay declared after scratch.
    LocalTempDirectory dir{scratch.Text()};
};

TEST_F(ReadingLayerTest, CodePage936AndEveryByteOrderMarkGiveTheSameLines)
{
    const struct {
        const char* form;
        std::string bytes;
    } forms[] = {
        {"code page 936", kCodePage936Bytes},
        {"UTF-8 mark", "\xEF\xBB\xBF" + ToUtf8(Joined(kLines))},
        {"UTF-16LE mark", Utf16Bytes(Joined(kLines), false)},
        {"UTF-16BE mark", Utf16Bytes(Joined(kLines), true)},
    };
    for (const auto& form : forms) {
        scratch.Write(u"OrbelinexData.Dat", form.bytes);
        // CP936 is passed for all four forms, so a byte-order mark has to win over the charset
        // named by the caller.
        EXPECT_EQ(SplitLines(DecodeText(dir.Read(u"OrbelinexData.Dat"), "CP936")), kLines) << form.form;
    }
}

TEST(CodePageTest, CodePage936ReplacesWhatItCannotHold)
{
    // The literal is split because \xFF would otherwise take the b as another hex digit. The final
    // B1 is a lead byte without its trail byte and gives one U+FFFD.
    EXPECT_EQ(DecodeText("a\xFF"
                         "b\xB1",
                         "CP936"),
              u"a\uFFFDb\uFFFD");
    // One question mark per code point: the Thai letter, the emoji (two units, one mark) and the
    // lone surrogate. The expected text is split so that no trigraph forms.
    EXPECT_EQ(EncodeText(u"报告 \u0E01\U0001F600\xD800!", "CP936"), "\xB1\xA8\xB8\xE6 ?"
                                                                    "?"
                                                                    "?!");
    EXPECT_EQ(EncodeText(Joined(kLines), "cp936"), kCodePage936Bytes);
}

TEST(CodePageTest, TheSystemCodePageIsTheDefault)
{
    EXPECT_EQ(SystemAnsiCharset(), "CP" + std::to_string(GetACP()));
    // Every ANSI code page holds ASCII the same way, whatever locale the machine has.
    EXPECT_EQ(DecodeText("   1  a.doc\r\n", SystemAnsiCharset()), u"   1  a.doc\r\n");
}

TEST_F(ReadingLayerTest, AFileHeldOpenForWritingCannotBeRead)
{
    scratch.Write(u"OrbelinexPara.Dat", "C:\\docs\r\n");
    const struct {
        const char* holder;
        DWORD access;
        bool readable;
    } holders[] = {{"a writer", GENERIC_WRITE, false}, {"a reader", GENERIC_READ, true}};
    for (const auto& holder : holders) {
        // The holder shares everything, so a refusal comes from the share mode that Read itself
        // asks for.
        const HANDLE other =
            CreateFileW(std::filesystem::path(scratch.PathOf(u"OrbelinexPara.Dat")).c_str(), holder.access,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(other, INVALID_HANDLE_VALUE) << holder.holder;
        try {
            EXPECT_EQ(dir.Read(u"OrbelinexPara.Dat"), "C:\\docs\r\n") << holder.holder;
            // Reached only when the read succeeded; the catch checks the opposite case.
            EXPECT_TRUE(holder.readable) << holder.holder;
        } catch (const FileOpenError& error) {
            EXPECT_FALSE(holder.readable) << holder.holder;
            const std::string named = "Cannot open file \"" + Shown(scratch.PathOf(u"OrbelinexPara.Dat")) + "\". ";
            EXPECT_EQ(std::string(error.what()).substr(0, named.size()), named);
        }
        // Runs after either outcome; a writer's handle left open would also block the reader's
        // turn.
        CloseHandle(other);
    }
    EXPECT_EQ(dir.Read(u"OrbelinexPara.Dat"), "C:\\docs\r\n");
}

TEST_F(ReadingLayerTest, ReplaceRemoveAndExistsUnderANonAsciiName)
{
    dir.Replace(u"设置.ini", "1\r\n");
    dir.Replace(u"设置.ini", "2\r\n");

    EXPECT_EQ(dir.Read(u"设置.ini"), "2\r\n");
    // The second Replace took over the existing name and left no other entry behind.
    EXPECT_EQ(scratch.EntryCount(), 1);
    EXPECT_TRUE(dir.Exists(u"设置.ini"));
    EXPECT_TRUE(dir.Remove(u"设置.ini"));
    EXPECT_FALSE(dir.Exists(u"设置.ini"));
    // Removing an absent file reports false instead of throwing, while Read throws.
    EXPECT_FALSE(dir.Remove(u"设置.ini"));
    EXPECT_THROW(dir.Read(u"设置.ini"), FileOpenError);
}

TEST(SystemTempPathTest, IsAnExistingDirectoryEndingInTheSeparator)
{
    const std::u16string path = SystemTempPath();
    ASSERT_TRUE(path.ends_with(u'\\'));
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path)));
}

}  // namespace
}  // namespace orbelin::model
