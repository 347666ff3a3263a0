// The word processor's object model, called as the batch prints a DOCX with Word or WPS Writer.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

struct WordCase {
    const char* name;
    const char16_t* identifier;
    bool hides;  // WPS Writer is made invisible first
    const char* fileName;
};

class WordProcessorPrinting : public OfficeServerCases<WordCase> {};

TEST_P(WordProcessorPrinting, PrintsOneJobPerPrintoutAndQuits)
{
    const WordCase& suite = GetParam();
    const QString path = PlaceFixture(QStringLiteral("word.docx"), QString::fromUtf8(suite.fileName));

    Variant application = CreateOleObject(factory(), suite.identifier);
    if (suite.hides)
        application.Put(u"Visible", false);
    application.Put(u"AutomationSecurity", int32_t{3});
    Variant document = application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())});
    document.Call(u"printout");
    document.Call(u"printout");
    application.Call(u"quit");

    const QString fileName = QFileInfo(path).fileName();
    for (const PrintedJob& job : PrintedJobs(2)) {
        EXPECT_TRUE(job.text.contains(kWordText)) << job.text.toStdString();
        EXPECT_EQ(job.title, fileName);
    }
}

// A batch creates, prints and quits a word processor for each document: from the second on, the
// server is the spare that started while the one before printed, with LibreOffice loaded.
TEST_F(OfficeServerTest, TheNextDocumentPrintsOnTheSpare)
{
    const QString first = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("first.docx"));
    const QString second = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("second.docx"));
    for (const QString& path : {first, second}) {
        Variant application = CreateOleObject(factory(), u"word.Application");
        EXPECT_FALSE(factory().SpareWaiting(u"word.Application"));
        Variant document = application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())});
        document.Call(u"printout");
        EXPECT_TRUE(factory().SpareWaiting(u"word.Application"));
        application.Call(u"quit");
    }
    std::map<QString, QString> textByTitle;
    for (const PrintedJob& job : PrintedJobs(2))
        textByTitle[job.title] = job.text;
    ASSERT_EQ(textByTitle.size(), 2u);
    for (const QString& title : {QStringLiteral("first.docx"), QStringLiteral("second.docx")})
        EXPECT_TRUE(textByTitle[title].contains(kWordText)) << title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Suites, WordProcessorPrinting,
                         ::testing::Values(WordCase{"Word", u"word.Application", false, "word.docx"},
                                           // Blanks, "#", "%" and Chinese in the directory and the name.
                                           WordCase{"WpsWriterUnusualPath", u"kwps.Application", true,
                                                    "文档 #1 100%/报告 #2 50% 终稿.docx"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
