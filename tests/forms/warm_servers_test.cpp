// Which office servers a listed batch starts ahead: decided from the checked lines and the
// office-suite setting alone, without a window.
#include "forms/warm_servers.h"

#include "forms/job_list_model.h"
#include "model/job_kinds.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace orbelin::forms {

// Stands in WarmServer's own namespace because GoogleTest finds it by argument-dependent lookup; a
// failed comparison then prints "ket.Application (xlsx, batch)", say, instead of raw bytes.
void PrintTo(const WarmServer& server, std::ostream* out)
{
    *out << QString::fromStdU16String(server.identifier).toStdString() << " ("
         << QString::fromStdU16String(server.documentType).toStdString() << (server.servesWholeBatch ? ", batch" : "")
         << ")";
}

namespace {

// One list line and its check mark; a case writes the mark only where the line is to be unchecked.
struct Line {
    const char16_t* text;
    bool checked = true;
};

struct WarmCase {
    const char* name;
    // In the cases below 1 leads to Microsoft Office's identifiers, while 0, 2 and 3 lead to those
    // of WPS.
    int32_t toolType;
    // Takes Excel out of the answer for tool type 1; the WPS spreadsheet server is expected
    // whether it is set or not.
    bool excelConnected;
    std::vector<Line> lines;
    // Compared in order: the server of the earliest checked document comes first, so a workbook
    // listed before a document puts Excel ahead of Word.
    std::vector<WarmServer> expected;
    // Last, so that a case can leave it out. It changes the answer: a given a.dps starts a
    // presentation server, a handed-over a.ppt starts none.
    model::JobSource source = model::JobSource::Handover;
    friend void PrintTo(const WarmCase& c, std::ostream* out) { *out << c.name; }
};

class WarmServers : public ::testing::TestWithParam<WarmCase> {};

TEST_P(WarmServers, AreTheSuitesFirstServersOfTheCheckedJobs)
{
    const WarmCase& c = GetParam();
    JobListModel jobs;
    std::vector<std::u16string> lines;
    for (const Line& line : c.lines)
        lines.emplace_back(line.text);
    // The model takes the texts alone, so the marks are set afterwards by index, which needs every
    // line to be listed in its given order.
    jobs.AppendChecked(std::move(lines), c.source);
    for (int index = 0; index < jobs.Count(); ++index)
        jobs.SetChecked(index, c.lines[static_cast<size_t>(index)].checked);
    EXPECT_EQ(WarmServersFor(jobs, c.toolType, c.excelConnected), c.expected);
}

const WarmServer kWpsWriter{u"kwps.Application", u"docx", false};
const WarmServer kWord{u"word.Application", u"docx", false};

// In theFirstCheckedDocumentsType the unchecked a.docx is passed over, b.DOC starts the word
// processor with the type in lower case, and c.docx adds nothing because that server is already
// named; d.xlsx and e.xls likewise give one spreadsheet server, for xlsx.
const WarmCase kCases[] = {
    {"anEmptyList", 2, false, {}, {}},
    {"picturesOnly", 1, false, {{u"   1  a.jpg"}, {u"   2  b.JPEG"}, {u"   1  c.pdf"}}, {}},
    {"nothingChecked", 2, false, {{u"   1  a.docx", false}, {u"   1  b.xls", false}}, {}},
    {"aWpsDocument", 2, false, {{u"   1  a.jpg"}, {u"   1  报告.docx"}}, {kWpsWriter}},
    {"aWordDocument", 1, false, {{u"   1  报告.docx"}, {u"   1  b.doc"}}, {kWord}},
    {"theFirstCheckedDocumentsType",
     2,
     false,
     {{u"   1  a.docx", false}, {u"   1  b.DOC"}, {u"   1  c.docx"}, {u"   1  d.xlsx"}, {u"   1  e.xls"}},
     {{u"kwps.Application", u"doc", false}, {u"ket.Application", u"xlsx", true}}},
    {"anExcelWorkbookBeforeADocument",
     1,
     false,
     {{u"   1  a.XLS"}, {u"   1  b.docx"}},
     {{u"Excel.Application", u"xls", true}, kWord}},
    {"noExcelOnceItServesTheWindow", 1, true, {{u"   1  a.xls"}, {u"   1  b.docx"}}, {kWord}},
    {"wpsSpreadsheetsForEveryBatch", 2, true, {{u"   1  a.xlsx"}}, {{u"ket.Application", u"xlsx", true}}},
    {"theTailDecidesTheKind", 3, false, {{u"   1  a.docx&sheet.xls"}}, {{u"ket.Application", u"xls", true}}},
    {"anUndecidedSettingIsWps", 0, false, {{u"   1  a.docx"}}, {kWpsWriter}},
    {"wpsOwnFormatsThroughWps",
     2,
     false,
     {{u"   1  a.wps"}, {u"   1  b.et"}},
     {{u"kwps.Application", u"wps", false}, {u"ket.Application", u"et", true}},
     model::JobSource::Given},
    // Microsoft Office cannot open them: their jobs fail without a server.
    {"noServerForWpsOwnFormatsThroughMicrosoftOffice",
     1,
     false,
     {{u"   1  a.wps"}, {u"   1  b.et"}, {u"   1  c.odt"}},
     {{u"word.Application", u"odt", false}},
     model::JobSource::Given},
    {"aPowerPointPresentationGiven",
     1,
     false,
     {{u"   1  讲稿.PPTX"}, {u"   1  b.docx"}, {u"   1  c.odp"}},
     {{u"PowerPoint.Application", u"pptx", false}, kWord},
     model::JobSource::Given},
    {"aWpsPresentationGiven",
     2,
     false,
     {{u"   1  a.dps"}},
     {{u"kwpp.Application", u"dps", false}},
     model::JobSource::Given},
    {"aHandedOverPresentationStartsNothing", 2, false, {{u"   1  a.ppt"}}, {}},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WarmServers, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace orbelin::forms
