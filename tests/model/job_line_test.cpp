/*
 * Checks the functions that take a job line apart and put a new number of copies into it. The line
 * is laid out by position: four units of copies, two more units, then the file part, which runs to
 * the next & or the end. The kind and its ending are read from the end of the whole line instead,
 * so text behind an & can decide them.
 */
#include "model/job_line.h"

#include "model/errors.h"
#include "model/text_codec.h"

#include <gtest/gtest.h>

#include <optional>

namespace orbelin::model {
namespace {

TEST(JobLineTest, CopiesComeFromTheTrimmedFirstFourUnits)
{
    // Trimming here takes control characters as well as spaces: the first four units of the third
    // case are a tab, 12 and \x01, which leave 12. The cut comes before the number is read, so
    // 12345 gives 1234, and a line shorter than four units is used as far as it goes.
    const struct {
        std::u16string_view line;
        std::optional<int32_t> expected;
    } cases[] = {
        {u"  3 xxreport.doc", 3},       {u"   1  a.doc", 1},
        {u"\t12\x01  a.doc", 12},       {u"0012  a.doc", 12},
        {u"12345 a.doc", 1234},         {u"-1    a.doc", -1},
        {u"$1F   a.doc", 31},           {u"7", 7},
        {u"1 2   a.doc", std::nullopt}, {u"ab12  a.doc", std::nullopt},
        {u"      a.doc", std::nullopt}, {u"", std::nullopt},
    };
    for (const auto& c : cases) {
        // Stays empty when JobCopies throws, so a nullopt in the table means a ConvertError.
        // Another type of exception is not caught here and fails the test.
        std::optional<int32_t> copies;
        try {
            copies = JobCopies(c.line);
        } catch (const ConvertError&) {
        }
        EXPECT_EQ(copies, c.expected) << ToUtf8(c.line);
    }
}

TEST(JobLineTest, UnreadableCopiesQuoteTheTrimmedField)
{
    try {
        // The field is the first four units, " 1 2", and the message quotes it without its leading
        // space.
        JobCopies(u" 1 2  a.doc");
        FAIL() << "no ConvertError";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'1 2' is not a valid integer value");
    }
}

TEST(JobLineTest, FilePartRunsFromSeventhUnitToTheTail)
{
    // An & within the first six units does not end anything: in "  &1&&a.doc&x" the search starts
    // at the a, and only the & after doc cuts. An & right at the seventh unit gives an empty part,
    // as does a line of six units or fewer.
    const struct {
        std::u16string_view line;
        std::u16string_view expected;
    } cases[] = {
        {u"   1  报告.doc", u"报告.doc"},
        {u"   1  a.doc&b.xls&c", u"a.doc"},
        {u"  &1&&a.doc&x", u"a.doc"},
        {u"   1  &a.doc", u""},
        {u"   1  a", u"a"},
        {u"   1  ", u""},
        {u"short", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JobFilePart(c.line), c.expected) << ToUtf8(c.line);
}

TEST(JobLineTest, KindComesFromTheEndOfTheWholeLine)
{
    // A hand-over line names only the hand-over's kinds; the line of a file given directly may
    // name every kind.
    const struct {
        // For "a.xls&x.pdf" only the final .pdf counts, so a hand-over line has no kind, and the
        // earlier .xls is not used as a fallback. The kinds common to both sources match without a
        // dot, as "doc" and "a.pdf&xls" show; "budget" shows that et needs its dot.
        std::u16string_view line;
        JobKind handedOver;
        JobKind given;
    } cases[] = {
        {u"   1  a.doc", JobKind::WordProcessing, JobKind::WordProcessing},
        {u"   1  a.DocX", JobKind::WordProcessing, JobKind::WordProcessing},
        {u"   1  a.xls", JobKind::Spreadsheet, JobKind::Spreadsheet},
        {u"   1  a.XLSX", JobKind::Spreadsheet, JobKind::Spreadsheet},
        {u"   1  a.jpg", JobKind::Picture, JobKind::Picture},
        {u"   1  a.JpEg", JobKind::Picture, JobKind::Picture},
        {u"   1  a.pdf", JobKind::None, JobKind::Pdf},
        {u"   1  a.Pdf", JobKind::None, JobKind::Pdf},
        {u"   1  a.png", JobKind::None, JobKind::Png},
        {u"   1  a.BMP", JobKind::None, JobKind::Bmp},
        {u"   1  a.gif", JobKind::None, JobKind::Gif},
        {u"   1  a.tif", JobKind::None, JobKind::Tiff},
        {u"   1  a.TIFF", JobKind::None, JobKind::Tiff},
        {u"   1  a.WebP", JobKind::None, JobKind::WebP},
        {u"   1  a.ppt", JobKind::None, JobKind::Presentation},
        {u"   1  a.PptX", JobKind::None, JobKind::Presentation},
        {u"   1  a.dps", JobKind::None, JobKind::Presentation},
        {u"   1  a.ODP", JobKind::None, JobKind::Presentation},
        {u"   1  a.doc&note", JobKind::None, JobKind::None},
        {u"   1  a.doc&page.jpg", JobKind::Picture, JobKind::Picture},
        {u"   1  a.pdf&xls", JobKind::Spreadsheet, JobKind::Spreadsheet},
        {u"   1  a.xls&x.pdf", JobKind::None, JobKind::Pdf},
        {u"   1  a.docx ", JobKind::None, JobKind::None},
        {u"   1  a.wps", JobKind::None, JobKind::OtherWordProcessing},
        {u"   1  a.ODT", JobKind::None, JobKind::OtherWordProcessing},
        {u"   1  a.Rtf", JobKind::None, JobKind::OtherWordProcessing},
        {u"   1  说明.txt", JobKind::None, JobKind::OtherWordProcessing},
        {u"   1  a.et", JobKind::None, JobKind::OtherSpreadsheet},
        {u"   1  a.ods", JobKind::None, JobKind::OtherSpreadsheet},
        {u"   1  a.CSV", JobKind::None, JobKind::OtherSpreadsheet},
        // Without the dot the letters are the end of a name, not a format.
        {u"   1  budget", JobKind::None, JobKind::None},
        {u"   1  contexts", JobKind::None, JobKind::None},
        {u"   1  a.txt&x.doc", JobKind::WordProcessing, JobKind::WordProcessing},
        {u"doc", JobKind::WordProcessing, JobKind::WordProcessing},
        {u"oc", JobKind::None, JobKind::None},
        {u"", JobKind::None, JobKind::None},
    };
    for (const auto& c : cases) {
        // Without a second argument the line is judged as a hand-over line.
        EXPECT_EQ(JobKindOf(c.line), c.handedOver) << ToUtf8(c.line);
        EXPECT_EQ(JobKindOf(c.line, JobSource::Given), c.given) << ToUtf8(c.line);
    }
}

TEST(JobLineTest, EndingIsTheLongestOfTheKindWithoutItsDot)
{
    // The ending comes back in lower case however the line spells it, and is empty when the line
    // has no kind.
    const struct {
        std::u16string_view line;
        std::u16string_view expected;
    } cases[] = {
        {u"   1  a.DocX", u"docx"}, {u"   1  a.doc", u"doc"}, {u"   1  a.JPEG", u"jpeg"},
        {u"   1  a.ET", u"et"},     {u"   1  a.odt", u"odt"}, {u"   1  budget", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JobEndingOf(c.line, JobSource::Given), c.expected) << ToUtf8(c.line);
}

TEST(JobLineTest, PadLeftOnlyPads)
{
    EXPECT_EQ(PadLeft(u"1", 4), u"   1");
    EXPECT_EQ(PadLeft(u"", 3), u"   ");
    EXPECT_EQ(PadLeft(u"1234", 4), u"1234");
    EXPECT_EQ(PadLeft(u"12345", 4), u"12345");
    // A negative width must leave the text alone; taken as an unsigned size it would ask for an
    // enormous padding.
    EXPECT_EQ(PadLeft(u"ab", -1), u"ab");
}

TEST(JobLineTest, WithCopiesRewritesOnlyTheCopiesField)
{
    // The first four units are replaced by the number padded to four, and the rest follows
    // unchanged. A five-digit number is not cut, so 12345 pushes the rest one unit to the right
    // and the fixed positions no longer hold. A line shorter than four units is replaced entirely.
    const struct {
        std::u16string_view line;
        int32_t copies;
        std::u16string_view expected;
    } cases[] = {
        {u"   1  a.doc&x", 0, u"   0  a.doc&x"},
        {u"  12--a.doc", 9999, u"9999--a.doc"},
        {u"   1  a.doc", 12345, u"12345  a.doc"},
        {u"12  x", 5, u"   5x"},
        {u"ab", 7, u"   7"},
        {u"", 3, u"   3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithCopies(c.line, c.copies), c.expected) << ToUtf8(c.line);
}

}  // namespace
}  // namespace orbelin::model
