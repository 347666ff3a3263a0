// Documents that name no paper print on the default printer's paper; a document that names its
// paper keeps it, whatever the printer's.
#include "office_server_fixture.h"
#include "small_documents.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

struct PaperCase {
    const char* name;
    const char* fixture;
    const char* queuePaper;  // the capture queue's default PageSize
    double width;            // expected page size in points
    double height;
};

constexpr double kA4Width = 595.3, kA4Height = 841.9;
constexpr double kLetterWidth = 612, kLetterHeight = 792;

// Every page's size in points, as pdfinfo reads it; nothing when it cannot.
std::vector<std::pair<double, double>> PageSizes(const QString& pdfPath)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"),
                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), pdfPath});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return {};
    std::vector<std::pair<double, double>> sizes;
    const QString output = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    static const QRegularExpression pageSize(QStringLiteral("Page +\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (const QRegularExpressionMatch& size : pageSize.globalMatch(output))
        sizes.emplace_back(size.captured(1).toDouble(), size.captured(2).toDouble());
    return sizes;
}

// The first page's size in points; (0, 0) when it cannot be read.
std::pair<double, double> PageSize(const QString& pdfPath)
{
    const std::vector<std::pair<double, double>> sizes = PageSizes(pdfPath);
    return sizes.empty() ? std::pair{0.0, 0.0} : sizes.front();
}

class PaperSize : public OfficeServerCases<PaperCase> {};

TEST_P(PaperSize, FollowsTheDocumentElseThePrinter)
{
    const PaperCase& row = GetParam();
    // Before any server starts: LibreOffice takes its default paper when it starts.
    cups().SetDefaultPaper(QStringLiteral("capture"), QString::fromLatin1(row.queuePaper));
    PrintOneCopy(factory(), PlaceFixture(QString::fromLatin1(row.fixture), QString::fromLatin1(row.fixture)));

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

// Each w:body of a document that names no paper is a section of its own page style, which
// LibreOffice's Word import makes US Letter: every one of them prints on the printer's paper.
TEST_F(OfficeServerTest, EverySectionOfAnUnsizedWordDocumentTakesThePrinterPaper)
{
    cups().SetDefaultPaper(QStringLiteral("capture"), QStringLiteral("A4"));
    const QString path = DocumentsDirectory() + QStringLiteral("/bodies.docx");
    WriteSeveralBodiesDocx(path, 3);
    PrintOneCopy(factory(), path);

    ASSERT_EQ(PrintedJobs(1).size(), 1U);
    const std::vector<std::pair<double, double>> sizes = PageSizes(cups().WaitForCapturedJobs(1).first().pdfPath);
    ASSERT_EQ(sizes.size(), 3U);
    for (std::size_t page = 0; page < sizes.size(); ++page) {
        EXPECT_NEAR(sizes[page].first, kA4Width, 1.0) << "page " << page + 1;
        EXPECT_NEAR(sizes[page].second, kA4Height, 1.0) << "page " << page + 1;
    }
}

}  // namespace
}  // namespace orbelin::office
