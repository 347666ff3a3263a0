#include "model/setting_file.h"

#include "model/errors.h"
#include "model/handover.h"
#include "platform/files/local_temp_directory.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace orbelin::model {
namespace {

using files::LocalTempDirectory;

class SettingFileTest : public ::testing::Test {
protected:
    // Must be declared before dir, whose initializer asks it for the path; members are set up in
    // the order of declaration.
    testing::ScratchDirectory scratch;
    LocalTempDirectory dir{scratch.Text()};
};

TEST_F(SettingFileTest, ReadKeepsOnlyValidValuesUpToThree)
{
    // Only the first line counts, so an empty first line gives 0 even with a 2 below it. A leading
    // space is accepted and a trailing one is not, as for any integer line. The literal with the
    // UTF-8 mark is split because \xBF followed directly by 2 would be read as one longer hex
    // escape.
    const struct {
        std::optional<std::string> content;
        int32_t expected;
    } cases[] = {
        {std::nullopt, 0},
        {"", 0},
        {"2\r\n", 2},
        {"3", 3},
        {"-1\r\n", -1},
        {"7\r\n", 0},
        {"4", 0},
        {"2 \r\n", 0},
        {" 2\r\n", 2},
        {"abc\r\n", 0},
        {"1\r\n2\r\nx\r\n", 1},
        {"\r\n2\r\n", 0},
        {"\xEF\xBB\xBF"
         "2\r\n",
         2},
    };
    for (const auto& c : cases) {
        // Clears what the previous case wrote; without it the case without content would depend on
        // its place in the table.
        std::filesystem::remove(scratch.PathOf(kSettingFileName));
        if (c.content)
            scratch.Write(kSettingFileName, *c.content);
        EXPECT_EQ(ReadToolTypeSetting(dir, "UTF-8"), c.expected) << c.content.value_or("(absent)");
    }
}

TEST_F(SettingFileTest, AnUnreadableFileIsReported)
{
    // A directory under the file's name cannot be read as a file, even by a user whom permission
    // bits would not stop.
    std::filesystem::create_directory(scratch.PathOf(kSettingFileName));
    EXPECT_THROW(ReadToolTypeSetting(dir, "UTF-8"), FileOpenError);
}

TEST_F(SettingFileTest, WritesOneLineInTheAnsiCharsetAndReadsItBack)
{
    // Only UTF-8 puts a byte order mark in front. The digits, the minus sign and the line end are
    // the same bytes in all three charsets.
    const struct {
        std::string charset;
        int32_t value;
        std::string bytes;
    } cases[] = {
        {"UTF-8", 2,
         "\xEF\xBB\xBF"
         "2\r\n"},
        {"GB18030", 1, "1\r\n"},
        {"ANSI_X3.4-1968", -1, "-1\r\n"},
    };
    for (const auto& c : cases) {
        WriteToolTypeSetting(dir, c.charset, c.value);
        EXPECT_EQ(scratch.ReadBack(kSettingFileName), c.bytes) << c.charset;
        EXPECT_EQ(ReadToolTypeSetting(dir, c.charset), c.value) << c.charset;
    }
}

TEST_F(SettingFileTest, WriteReplacesTheWholeFileAndLeavesNothingElse)
{
    // Longer than the new content, so an overwrite that did not drop the old tail would show.
    scratch.Write(kSettingFileName, "1234567\r\nmore\r\n");

    WriteToolTypeSetting(dir, "GB18030", 2);

    EXPECT_EQ(scratch.ReadBack(kSettingFileName), "2\r\n");
    // A helper file left behind by the replacement would make this 2.
    EXPECT_EQ(scratch.EntryCount(), 1);
#ifndef _WIN32
    // The file must be readable and writable by its owner and closed to everybody else.
    const auto permissions = std::filesystem::status(scratch.PathOf(kSettingFileName)).permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

#ifndef _WIN32  // a link planted in a shared /tmp; Windows gives each user a private directory
TEST_F(SettingFileTest, WriteReplacesALinkInsteadOfWritingThroughIt)
{
    scratch.Write(u"victim", "keep");
    std::filesystem::create_symlink(scratch.PathOf(u"victim"), scratch.PathOf(kSettingFileName));

    // Opening the name for writing would follow the link and change victim; the checks below need
    // both the link gone and victim untouched.
    WriteToolTypeSetting(dir, "UTF-8", 1);

    EXPECT_FALSE(std::filesystem::is_symlink(scratch.PathOf(kSettingFileName)));
    EXPECT_EQ(scratch.ReadBack(kSettingFileName), "\xEF\xBB\xBF"
                                                  "1\r\n");
    EXPECT_EQ(scratch.ReadBack(u"victim"), "keep");
}
#endif

TEST_F(SettingFileTest, WriteFailureNamesTheFile)
{
    LocalTempDirectory missing(scratch.Text() + u"missing" + kPathSeparator);
    try {
        WriteToolTypeSetting(missing, "UTF-8", 1);
        FAIL() << "no FileWriteError";
    } catch (const FileWriteError& error) {
        // Only the start of the message is compared; what follows the full stop is left open. The
        // file name is spelled out here, so a change of kSettingFileName fails this test.
        const std::string expected =
            "Cannot write file \"" +
            scratch.PathOf(u"missing" + std::u16string(1, kPathSeparator) + u"OrbelinToolType.Ini") + "\". ";
        EXPECT_TRUE(std::string(error.what()).starts_with(expected)) << error.what();
    }
}

// A setting file of a gigabyte, its first line and then nothing but zeros. Whoever reads it
// whole fails the test; the head is handed out as asked.
class HugeSettingDirectory : public TempDirectory {
public:
    explicit HugeSettingDirectory(std::string head) : head_(std::move(head)) {}

    bool Exists(const std::u16string&) override { return true; }
    std::string Read(const std::u16string&) override
    {
        ADD_FAILURE() << "the whole gigabyte read";
        return head_;
    }
    // Goes through Read, so either way of fetching the whole file fails the test.
    std::optional<std::string> ReadOwn(const std::u16string& name) override { return Read(name); }
    std::optional<std::string> ReadOwnHead(const std::u16string&, size_t maxBytes) override
    {
        largestHead = std::max(largestHead, maxBytes);
        std::string bytes = head_.substr(0, maxBytes);
        // Fills up with zero bytes to the size asked for, at most a gigabyte: a request for 65536
        // bytes with the head "2\r\n" gets those 3 bytes and 65533 zeros.
        bytes.resize(std::min<size_t>(maxBytes, size_t{1} << 30), '\0');
        return bytes;
    }
    bool Remove(const std::u16string&) override { return false; }
    void Replace(const std::u16string&, const std::string&) override {}

    size_t largestHead = 0;

private:
    std::string head_;
};

TEST(SettingFileHead, OnlyABoundedHeadOfAHugeFileIsRead)
{
    // The UTF-16 heads carry an explicit length of 8, since a plain literal would end at its first
    // zero byte. In the last case 65536 zeros come before the 2, so the bounded head holds no line
    // end; a result of 2 would mean that more had been read.
    const struct {
        const char* name;
        std::string head;
        int32_t expected;
    } cases[] = {
        {"plain", "2\r\n", 2},
        {"utf8Mark",
         "\xEF\xBB\xBF"
         "3\r\n",
         3},
        {"utf16LittleEndian",
         std::string("\xFF\xFE"
                     "1\0\r\0\n\0",
                     8),
         1},
        {"utf16BigEndian",
         std::string("\xFE\xFF"
                     "\0"
                     "2\0\r\0\n",
                     8),
         2},
        {"firstLineLongerThanTheHead", std::string(64 * 1024, '0') + "2\r\n", 0},
    };
    for (const auto& c : cases) {
        HugeSettingDirectory dir(c.head);
        EXPECT_EQ(ReadToolTypeSetting(dir, "UTF-8"), c.expected) << c.name;
        // Proves that the head was really asked for; the upper limit below would also hold if it
        // never was.
        EXPECT_GT(dir.largestHead, 0u) << c.name;
        EXPECT_LE(dir.largestHead, 64u * 1024) << c.name;
    }
}

#ifndef _WIN32  // a sparse file
TEST_F(SettingFileTest, AGigabyteFileOnDiskGivesItsFirstLine)
{
    scratch.Write(kSettingFileName, "1\r\n");
    // Growing the file appends zero bytes, so the same bounded read is checked through the real
    // directory class.
    std::filesystem::resize_file(scratch.PathOf(kSettingFileName), std::uintmax_t{1} << 30);
    EXPECT_EQ(ReadToolTypeSetting(dir, "UTF-8"), 1);
}
#endif

}  // namespace
}  // namespace orbelin::model
