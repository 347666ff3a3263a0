// A document's comments stay out of the PDF that is printed, as in LibreOffice's own export:
// as PDF notes (annotations of subtype Text, with their Popup) some viewers and print paths
// would draw them.
#include "office_server_fixture.h"
#include "small_documents.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

struct CommentCase {
    const char* name;
    const char* file;
    void (*write)(const QString& path);
    const QString* text;  // the commented text, which prints
};

class CommentNotes : public OfficeServerCases<CommentCase> {};

TEST_P(CommentNotes, AreLeftOutOfThePrintedPdf)
{
    const CommentCase& row = GetParam();
    const QString path = DocumentsDirectory() + u'/' + QString::fromLatin1(row.file);
    row.write(path);
    PrintOneCopy(factory(), path);

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_TRUE(jobs.front().text.contains(*row.text)) << jobs.front().text.toStdString();
    QFile pdf(cups().WaitForCapturedJobs(1).first().pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // LibreOffice writes annotation dictionaries as plain objects, outside compressed streams.
    const QString content = QString::fromLatin1(pdf.readAll());
    EXPECT_FALSE(content.contains(QRegularExpression(QStringLiteral("/Subtype\\s*/(Text|Popup)\\b"))));
    EXPECT_FALSE(content.contains(QStringLiteral("/Annots")));
}

INSTANTIATE_TEST_SUITE_P(Documents, CommentNotes,
                         ::testing::Values(CommentCase{"Word", "commented.docx", WriteCommentedDocx, &kWordText},
                                           CommentCase{"Sheet", "commented.xlsx", WriteCommentedXlsx, &kSheetText}),
                         [](const ::testing::TestParamInfo<CommentCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
