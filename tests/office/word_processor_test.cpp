// The word processor's object model, called as the batch prints a DOCX with Word or WPS Writer.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "office_server_fixture.h"
#include "platform/automation/variant.h"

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

class WordProcessorPrinting : public OfficeServerTest, public ::testing::WithParamInterface<WordCase> {};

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

INSTANTIATE_TEST_SUITE_P(Suites, WordProcessorPrinting,
                         ::testing::Values(WordCase{"Word", u"word.Application", false, "word.docx"},
                                           // Blanks, "#", "%" and Chinese in the directory and the name.
                                           WordCase{"WpsWriterUnusualPath", u"kwps.Application", true,
                                                    "文档 #1 100%/报告 #2 50% 终稿.docx"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
