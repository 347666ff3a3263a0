/*
 * Checks the temporary directory against the real environment and file system: how its path
 * follows TMPDIR, how links and removal behave, and that bytes survive a replace and a read. The
 * first test changes the process's environment and puts it back; the other two work in scratch
 * directories.
 */
#include "platform/files/local_temp_directory.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace orbelin::files {
namespace {

TEST(SystemTempPathTest, EndsInTheSeparator)
{
    const char* saved = std::getenv("TMPDIR");
    // Copied, because the pointer from getenv may not outlast the setenv and unsetenv calls below.
    const std::optional<std::string> original = saved ? std::optional<std::string>(saved) : std::nullopt;
    const struct {
        const char* tmpdir;
        std::u16string expected;
    } cases[] = {{nullptr, u"/tmp/"}, {"", u"/tmp/"}, {"/var/tmp", u"/var/tmp/"}, {"/var/tmp/", u"/var/tmp/"}};
    for (const auto& c : cases) {
        if (c.tmpdir) {
            setenv("TMPDIR", c.tmpdir, 1);
        } else {
            unsetenv("TMPDIR");
        }
        EXPECT_EQ(SystemTempPath(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
    if (original) {
        setenv("TMPDIR", original->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

TEST(LocalTempDirectoryTest, ExistsSeesDanglingLinksAndRemoveReportsFailure)
{
    testing::ScratchDirectory scratch;
    LocalTempDirectory dir(scratch.Text());
    // The target is never created, so an Exists that followed links would miss this one.
    std::filesystem::create_symlink(scratch.PathOf(u"nowhere"), scratch.PathOf(u"link"));

    EXPECT_TRUE(dir.Exists(u"link"));
    EXPECT_FALSE(dir.Exists(u"nowhere"));
    EXPECT_TRUE(dir.Remove(u"link"));
    EXPECT_FALSE(dir.Remove(u"link"));
}

TEST(LocalTempDirectoryTest, ReadsAndReplacesUnderNonAsciiNames)
{
    testing::ScratchDirectory scratch;
    LocalTempDirectory dir(scratch.Text());
    // The length is given because the bytes include a zero, where a C string would end.
    const std::string bytes("a\0\xFF\r\n", 5);

    dir.Replace(u"设置.ini", bytes);

    EXPECT_EQ(scratch.ReadBack(u"设置.ini"), bytes);
    EXPECT_EQ(dir.Read(u"设置.ini"), bytes);
}

}  // namespace
}  // namespace orbelin::files
