// Documents that name no paper print on the default printer's paper; a document that names its
// paper keeps it, whatever the printer's.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

struct PaperCase {
    const char* name;
    const char* fixture;
    const char* queuePaper;  // the capture queue's default PageSize
    double width;            // expected page size in points
    double height;
};

constexpr double kA4Width = 595.3, kA4Height = 841.9;
constexpr double kLetterWidth = 612, kLetterHeight = 792;

// The first page's size in points, as pdfinfo reads it; (0, 0) when it cannot.
std::pair<double, double> PageSize(const QString& pdfPath)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdfPath});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return {0, 0};
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                             .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return size.hasMatch() ? std::pair{size.captured(1).toDouble(), size.captured(2).toDouble()} : std::pair{0.0, 0.0};
}

void Print(automation::LocalServerFactory& factory, const QString& path)
{
    if (path.endsWith(QStringLiteral(".docx"))) {
        Variant word = CreateOleObject(factory, u"word.Application");
        word.Get(u"Documents").Call(u"Open", {path.toStdU16String()}).Call(u"PrintOut");
        word.Call(u"Quit");
    } else {
        Variant ket = CreateOleObject(factory, u"ket.Application");
        ket.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
        ket.Get(u"ActiveWorkbook").Call(u"PrintOut");
        ket.Call(u"Quit");
    }
}

class PaperSize : public OfficeServerTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PaperSize, FollowsTheDocumentElseThePrinter)
{
    const PaperCase& row = GetParam();
    // Before any server starts: LibreOffice takes its default paper when it starts.
    cups().SetDefaultPaper(QStringLiteral("capture"), QString::fromLatin1(row.queuePaper));
    Print(factory(), PlaceFixture(QString::fromLatin1(row.fixture), QString::fromLatin1(row.fixture)));

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_TRUE(jobs.front().text.contains(QStringLiteral("fixture"))) << jobs.front().text.toStdString();
    const auto [width, height] = PageSize(cups().WaitForCapturedJobs(1).first().pdfPath);
    EXPECT_NEAR(width, row.width, 1.0);
    EXPECT_NEAR(height, row.height, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Documents, PaperSize,
                         ::testing::Values(
                             // No page set-up at all: the sheet takes the queue's paper.
                             PaperCase{"UnsizedSheetOnA4", "unsized.xlsx", "A4", kA4Width, kA4Height},
                             PaperCase{"UnsizedSheetOnLetter", "unsized.xlsx", "Letter", kLetterWidth, kLetterHeight},
                             // No w:pgSz: LibreOffice's Word import alone would give Letter.
                             PaperCase{"UnsizedWordOnA4", "unsized.docx", "A4", kA4Width, kA4Height},
                             PaperCase{"UnsizedWordOnLetter", "unsized.docx", "Letter", kLetterWidth, kLetterHeight},
                             // Named sizes stay: A4 on a Letter queue, A3 landscape on an A4 queue.
                             PaperCase{"A4SheetOnLetter", "sheet.xlsx", "Letter", kA4Width, kA4Height},
                             PaperCase{"A4WordOnLetter", "word.docx", "Letter", kA4Width, kA4Height},
                             PaperCase{"A3LandscapeWordOnA4", "a3-landscape.docx", "A4", 1190.6, 841.9}),
                         [](const ::testing::TestParamInfo<PaperCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
