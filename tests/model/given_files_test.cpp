/*
 * Checks how a list of file paths turns into job lines with one copy each, written relative to the
 * given source directory or to the one the files share. Paths that cannot be written as a line
 * must come back in one of two separate lists.
 */
#include "model/given_files.h"

#include "model/job_line.h"

#include <gtest/gtest.h>

namespace orbelin::model {
namespace {

#ifndef _WIN32
TEST(GivenFilesTest, BecomeOneCopyLinesRelativeToTheirSourceDirectory)
{
    using Lines = std::vector<std::u16string>;
    // A path such as /d/./x/../a b.jpg is resolved first, giving the directory /d/ and the file
    // part a b.jpg.
    const struct {
        const char* name;
        std::vector<std::u16string> paths;
        std::u16string docPath;  // given, or empty for the files' common directory
        std::u16string expectedDocPath;
        Lines lines;
        Lines refused;
        // The default lets a row leave this list out; only the line-break case fills it.
        Lines unwritable = {};
    } cases[] = {
        {"one file", {u"/home/li/报告.docx"}, u"", u"/home/li/", {u"   1  报告.docx"}, {}},
        {"the common directory, in the given order",
         {u"/d/x/b.jpg", u"/d/a.doc", u"/d/x/y/c.XLSX"},
         u"",
         u"/d/",
         {u"   1  x/b.jpg", u"   1  a.doc", u"   1  x/y/c.XLSX"},
         {}},
        {"only the root in common", {u"/a/1.jpg", u"/b/2.jpg"}, u"", u"/", {u"   1  a/1.jpg", u"   1  b/2.jpg"}, {}},
        {"dots are resolved", {u"/d/./x/../a b.jpg"}, u"", u"/d/", {u"   1  a b.jpg"}, {}},
        {"added to a listed batch, climbing out where needed",
         {u"/d/s/new.jpg", u"/d/other/old.doc"},
         u"/d/s/",
         u"/d/s/",
         {u"   1  new.jpg", u"   1  ../other/old.doc"},
         {}},
        {"an ampersand would cut the file part",
         {u"/d/a&b.jpg", u"/d/c.jpg"},
         u"",
         u"/d/",
         {u"   1  c.jpg"},
         {u"/d/a&b.jpg"}},
        {"a line break would end the line",
         {u"/d/a\nb.jpg", u"/d/c\r.jpg", u"/d/c.jpg"},
         u"",
         u"/d/",
         {u"   1  c.jpg"},
         {},
         {u"/d/a\nb.jpg", u"/d/c\r.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GivenFiles given = JobLinesForFiles(c.paths, c.docPath);
        // The directory is expected to end in a separator, so it and a file part join without
        // adding one.
        EXPECT_EQ(given.docPath, c.expectedDocPath);
        EXPECT_EQ(given.lines, c.lines);
        EXPECT_EQ(given.refused, c.refused);
        EXPECT_EQ(given.unwritable, c.unwritable);
        // The lines read back as the hand-over's would: the path, one copy.
        for (const auto& line : given.lines) {
            EXPECT_EQ(JobCopies(line), 1);
            // The first six characters are three blanks, the count and two blanks; the file part
            // starts right after them.
            EXPECT_EQ(JobFilePart(line), line.substr(6));
        }
    }
}
#endif

}  // namespace
}  // namespace orbelin::model
