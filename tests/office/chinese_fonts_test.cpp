// Chinese documents print in the styles they were written in: each family a Chinese document
// names comes out in the packaged face of the same style (Song, Hei, Kai, FangSong), and a Latin
// run keeps its metric-compatible Latin face.
#include "office_server_fixture.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace orbelin::office {
namespace {

// A face the PDF must embed, for a family the fixture names. Noto's CJK faces are one OpenType
// collection whose members share one CFF table, named after the Japanese member: LibreOffice
// embeds the simplified-Chinese member's glyphs under that table's name, "NotoSerifCJKjp-...".
struct ExpectedFace {
    const char* documentFamily;
    const char* pdfFont;  // pattern for the font name pdffonts lists
    // Song, Hei, Kai and FangSong tell a document's levels apart: each prints in a family of its
    // own, not merely another weight of one.
    bool ownFamily = false;
};

struct ChineseCase {
    const char* name;
    const char* fixture;
    std::vector<ExpectedFace> faces;
};

QStringList PdfFonts(const QString& pdfPath)
{
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {pdfPath});
    if (!pdffonts.waitForFinished(30000) || pdffonts.exitCode() != 0)
        return {QStringLiteral("<pdffonts failed on %1>").arg(pdfPath)};
    QStringList names;
    // Two heading lines, then one font a line, its name first.
    const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2))
        names << line.section(u' ', 0, 0, QString::SectionSkipEmpty);
    return names;
}

class ChineseFonts : public OfficeServerCases<ChineseCase> {};

TEST_P(ChineseFonts, PrintInTheirStylesFaces)
{
    const ChineseCase& row = GetParam();
    PrintOneCopy(factory(), PlaceFixture(QString::fromUtf8(row.fixture), QString::fromUtf8(row.fixture)));

    const QList<testing::CapturedJob> jobs = cups().WaitForCapturedJobs(1, 60000);
    ASSERT_EQ(jobs.size(), 1);
    const QStringList fonts = PdfFonts(jobs.first().pdfPath);
    const std::string listed = fonts.join(u' ').toStdString();
    std::map<QString, const char*> styleOfFamily;
    for (const ExpectedFace& face : row.faces) {
        const QRegularExpression pattern(QString::fromUtf8(face.pdfFont));
        const QStringList matching = fonts.filter(pattern);
        EXPECT_FALSE(matching.isEmpty()) << face.documentFamily << " printed in none of " << listed;
        if (!face.ownFamily || matching.isEmpty())
            continue;
        // "ABCDEF+Family-Weight": the subset tag and the weight do not make another design.
        const QString family = matching.first().section(u'+', 1).section(u'-', 0, 0);
        const auto [other, added] = styleOfFamily.try_emplace(family, face.documentFamily);
        EXPECT_TRUE(added) << face.documentFamily << " and " << other->second << " both print in "
                           << family.toStdString();
    }
    // fontconfig's last resort, and the other regions' members of a CJK collection under names
    // of their own, are never used.
    EXPECT_TRUE(fonts.filter(QRegularExpression(QStringLiteral("DejaVu|CJK(kr|tc|hk)"))).isEmpty()) << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ChineseFonts,
    ::testing::Values(ChineseCase{"Docx",
                                  "chinese.docx",
                                  {{"方正小标宋简体", R"(\+NotoSerifCJK\w*-Bold\b)"},
                                   {"宋体", R"(\+NotoSerifCJK\w*-Regular\b)", true},
                                   {"黑体", R"(\+NotoSansCJK\w*-Regular\b)", true},
                                   {"楷体_GB2312", R"(\+GBZenKai-Medium$)", true},
                                   {"仿宋_GB2312", R"(\+LXGWWenKai-Light$)", true},
                                   // 喆 lies beyond GB2312, outside the Kai face: still a Kai.
                                   {"楷体_GB2312 beyond GB2312", R"(\+LXGWWenKai-Regular$)"},
                                   {"Times New Roman", R"(\+LiberationSerif$)"}}},
                      ChineseCase{"Xlsx", "chinese-sheet.xlsx", {{"宋体", R"(\+NotoSerifCJK\w*-Regular\b)"}}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
