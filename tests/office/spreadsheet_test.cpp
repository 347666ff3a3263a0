// The spreadsheet object models, called as the batch prints XLSX jobs with Excel (through the
// server components) or WPS Spreadsheets.
#include "office_server_fixture.h"
#include "platform/automation/server_components.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using automation::Arguments;
using automation::CreateOleObject;
using automation::TExcelApplication;
using automation::TExcelWorkbook;
using automation::Variant;

// A file that can't be opened gives an empty array, just as an empty file does.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the names of one level only, without descending or looking at contents. Hidden entries are
// included because LibreOffice's lock files start with a dot; QDir sorts by name by default, so
// two listings can be compared directly.
QStringList Tree(const QString& directory)
{
    QStringList entries;
    const QDir root(directory);
    for (const QFileInfo& entry : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        entries << entry.fileName();
    return entries;
}

using SpreadsheetPrinting = OfficeServerTest;

TEST_F(SpreadsheetPrinting, ExcelPrintsEachCopyAndLeavesTheWorkbookUntouched)
{
    const QString first = PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("first.xlsx"));
    const QString second = PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("second.xlsx"));
    const QByteArray original = Bytes(first);
    const QStringList treeBefore = Tree(DocumentsDirectory());

    // One Excel instance for both jobs, as the main window keeps it.
    TExcelApplication excel(factory());
    TExcelWorkbook workbook(factory());
    // Two copies and then one make the three jobs awaited below: indexes 0 and 1 belong to the
    // first workbook, index 2 to the second.
    for (const auto& [path, copies] : {std::pair{first, 2}, std::pair{second, 1}}) {
        excel.Connect();
        excel.DefaultInterface().Put(u"AutomationSecurity", int32_t{3});
        Arguments open{path.toStdU16String()};
        // Open takes its arguments by position: the path, twelve nulls and two zeros make fifteen,
        // so the zeros land in places 14 and 15.
        open.insert(open.end(), 12, Variant::Null());
        open.push_back(int32_t{0});
        open.push_back(int32_t{0});
        excel.Workbooks().Call(u"Open", open);
        // Must follow Open, as ActiveWorkbook is how the wrapper gets hold of the workbook just
        // opened.
        workbook.ConnectTo(excel.ActiveWorkbook());
        for (int copy = 0; copy < copies; ++copy)
            workbook.PrintOut();
        // Save is called although nothing was edited; the byte comparison at the end requires that
        // this leaves the first file exactly as it was.
        workbook.Save();
        workbook.Close();
    }
    workbook.Disconnect();
    excel.Quit();

    const std::vector<PrintedJob> jobs = PrintedJobs(3);
    for (const PrintedJob& job : jobs)
        EXPECT_TRUE(job.text.contains(kSheetText)) << job.text.toStdString();
    EXPECT_EQ(jobs[0].title, QStringLiteral("first.xlsx"));
    EXPECT_EQ(jobs[2].title, QStringLiteral("second.xlsx"));
    EXPECT_EQ(Bytes(first), original);
    // Nothing written beside the workbooks either: no lock file, no backup.
    EXPECT_EQ(Tree(DocumentsDirectory()), treeBefore);
}

// The file names mix Chinese characters, a space, # and %, which have a special meaning in URLs,
// and must come back unchanged as job titles.
TEST_F(SpreadsheetPrinting, WpsSpreadsheetsPrintsTheActiveWorkbookOfEachJob)
{
    const QString first = PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("一 #1.xlsx"));
    const QString second = PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("二 100%.xlsx"));

    Variant ket = CreateOleObject(factory(), u"ket.Application");
    ket.Put(u"Visible", true);
    ket.Put(u"Caption", u"塔维诺调用 WPS");
    for (const QString& path : {first, second}) {
        ket.Put(u"AutomationSecurity", int32_t{3});
        ket.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
        // No workbook is closed between the rounds, so the second round passes only if
        // ActiveWorkbook has moved on to the newly opened one; the title of the second job shows
        // that.
        ket.Get(u"ActiveWorkbook").Call(u"PrintOut");
    }
    ket.Clear();  // released, never told to quit

    const std::vector<PrintedJob> jobs = PrintedJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].title, QStringLiteral("一 #1.xlsx"));
    EXPECT_EQ(jobs[1].title, QStringLiteral("二 100%.xlsx"));
    for (const PrintedJob& job : jobs)
        EXPECT_TRUE(job.text.contains(kSheetText)) << job.text.toStdString();
}

}  // namespace
}  // namespace orbelin::office
