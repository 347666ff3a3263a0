// Files given directly join the list once each, and only when they are of a kind that prints;
// whatever is left out is named in the one notice, without a window.
#include "forms/given_files_intake.h"

#include "forms/job_list_model.h"
#include "support/qt_scratch_directory.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using orbelin::forms::GivenFilesIntake;
using orbelin::forms::JobListModel;
using orbelin::testing::QtScratchDirectory;

namespace {

using Names = std::vector<QString>;  // relative to the case's directory

struct IntakeCase {
    const char* name;
    std::vector<std::u16string> handedOver;  // lines listed before, from the directory
    std::vector<Names> calls;                // one intake each: a drop, or the command line
    std::vector<std::u16string> listed;
    const char* section;     // how the notice's one section begins; null: no notice
    QStringList named;       // the section's lines, "%1" standing for the directory
    QString sourceDir = {};  // the source directory that the list then has, within the directory
};

class GivenFilesOnce : public ::testing::TestWithParam<IntakeCase> {};

TEST_P(GivenFilesOnce, AreListedOnceAndTheRestNamed)
{
    const IntakeCase& c = GetParam();
    QtScratchDirectory docs;
    for (const char* name : {"a.jpg", "b.docx", "notes.zip", "歌.mp3"})
        docs.Write(name, "");
    QDir(docs.FilePath("")).mkdir("sub");
    docs.Write("sub/c.xls", "");
    ASSERT_TRUE(QFile::link(docs.FilePath("a.jpg"), docs.FilePath("link.jpg")));
    ASSERT_TRUE(QFile::link(docs.FilePath("sub"), docs.FilePath("folder")));

    JobListModel jobs;
    std::u16string docPath;
    if (!c.handedOver.empty()) {
        docPath = docs.Path();
        jobs.AppendChecked(c.handedOver);
    }
    QStringList notices;
    for (const Names& call : c.calls) {
        std::vector<std::u16string> paths;
        for (const QString& name : call)
            paths.push_back(docs.FilePath(name).toStdU16String());
        const QString notice = GivenFilesIntake::TakeIn(jobs, docPath, paths, {}, {});
        if (!notice.isEmpty())
            notices << notice;
    }

    std::vector<std::u16string> listed;
    for (int index = 0; index < jobs.Count(); ++index)
        listed.push_back(jobs.Line(index));
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(docPath, docs.FilePath(c.sourceDir).toStdU16String());
    if (c.section == nullptr) {
        EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
        return;
    }
    ASSERT_EQ(notices.size(), 1);
    const QString dir = QDir::cleanPath(docs.FilePath(""));
    QStringList named;
    for (const QString& line : c.named)
        named << QString(line).replace("%1", dir);
    EXPECT_TRUE(notices[0].startsWith(c.section)) << notices[0].toStdString();
    EXPECT_EQ(notices[0].section('\n', 1), named.join('\n')) << notices[0].toStdString();
}

const char kTwice[] = "The following files are in the list already and were not added again:";
const char kOtherKind[] = "The following files cannot be added to the list (files of their kind are not printed";

INSTANTIATE_TEST_SUITE_P(
    Cases, GivenFilesOnce,
    ::testing::Values(
        IntakeCase{"each_once", {}, {{"a.jpg", "b.docx"}}, {u"   1  a.jpg", u"   1  b.docx"}, nullptr, {}},
        IntakeCase{"twice_in_one_call",
                   {},
                   {{"a.jpg", "b.docx", "./a.jpg"}},
                   {u"   1  a.jpg", u"   1  b.docx"},
                   kTwice,
                   {"%1/a.jpg"}},
        IntakeCase{"in_two_drops",
                   {},
                   {{"a.jpg", "sub/c.xls"}, {"sub/../a.jpg", "b.docx", "sub//c.xls"}},
                   {u"   1  a.jpg", u"   1  sub/c.xls", u"   1  b.docx"},
                   kTwice,
                   {"%1/a.jpg", "%1/sub/c.xls"}},
        // The hand-over's line names its file by the source directory and its file part.
        IntakeCase{"listed_by_the_hand_over",
                   {u"   2  a.jpg&附加信息"},
                   {{"a.jpg", "b.docx"}},
                   {u"   2  a.jpg&附加信息", u"   1  b.docx"},
                   kTwice,
                   {"%1/a.jpg"}},
        IntakeCase{"a_link_to_a_listed_file",
                   {},
                   {{"a.jpg"}, {"link.jpg", "folder/c.xls", "sub/c.xls"}},
                   {u"   1  a.jpg", u"   1  folder/c.xls"},
                   kTwice,
                   {"%1/link.jpg (the same file as %1/a.jpg)", "%1/sub/c.xls (the same file as %1/folder/c.xls)"}},
        // Neither listed nor counted in the files' common directory.
        IntakeCase{"of_a_kind_that_does_not_print",
                   {},
                   {{"notes.zip", "sub/c.xls", "歌.mp3"}},
                   {u"   1  c.xls"},
                   kOtherKind,
                   {"%1/notes.zip", "%1/歌.mp3"},
                   "sub/"}),
    [](const ::testing::TestParamInfo<IntakeCase>& param) { return std::string(param.param.name); });

// The refusal names the kinds that print as the job-kind table has them, each ending once.
TEST(GivenFilesOfAnotherKind, AreRefusedWithTheKindsThatPrint)
{
    QtScratchDirectory docs;
    docs.Write("notes.zip", "");
    JobListModel jobs;
    std::u16string docPath;
    const QString notice =
        GivenFilesIntake::TakeIn(jobs, docPath, {docs.FilePath("notes.zip").toStdU16String()}, {}, {});
    EXPECT_EQ(jobs.Count(), 0);
    EXPECT_TRUE(docPath.empty());
    const QRegularExpressionMatch named = QRegularExpression("only (.*)\\):\n").match(notice);
    ASSERT_TRUE(named.hasMatch()) << notice.toStdString();
    // The hand-over's kinds first, in their order, then those only a given file may have,
    // each ending once and named without a dot.
    const QStringList endings = named.captured(1).split(", ");
    EXPECT_EQ(endings.mid(0, 6), (QStringList{"DOC", "DOCX", "XLS", "XLSX", "JPG", "JPEG"}));
    for (const char* given : {"PDF", "WPS", "TXT", "CSV"})
        EXPECT_TRUE(endings.contains(given)) << given;
    QStringList once = endings;
    EXPECT_EQ(once.removeDuplicates(), 0);
    EXPECT_FALSE(named.captured(1).contains(u'.'));
}

}  // namespace
