// A server started ahead of a batch's first document loads LibreOffice and warms it up on an
// empty document of the type it is told; the batch's first creation takes it, and it prints
// that document as any server does.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

struct AheadCase {
    const char* name;
    const char16_t* identifier;
    const char* fixture;
    const char* documentType;
    bool servesWholeBatch;
    friend void PrintTo(const AheadCase& c, std::ostream* out) { *out << c.name; }
};

class StartedAhead : public OfficeServerCases<AheadCase> {};

TEST_P(StartedAhead, PrintsTheBatchsFirstDocument)
{
    const AheadCase& c = GetParam();
    const QString path = PlaceFixture(QString::fromLatin1(c.fixture), QString::fromLatin1(c.fixture));
    factory().StartSpare(c.identifier, QString::fromLatin1(c.documentType), c.servesWholeBatch);
    ASSERT_TRUE(factory().SpareWaiting(c.identifier));

    Variant application = CreateOleObject(factory(), c.identifier);
    EXPECT_FALSE(factory().SpareWaiting(c.identifier));
    application.Put(u"AutomationSecurity", int32_t{3});
    if (c.servesWholeBatch) {
        application.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
        application.Get(u"ActiveWorkbook").Call(u"PrintOut");
    } else {
        application.Put(u"Visible", false);
        application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())}).Call(u"printout");
        application.Call(u"quit");
    }

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, QFileInfo(path).fileName());
    EXPECT_TRUE(jobs[0].text.contains(c.servesWholeBatch ? kSheetText : kWordText)) << jobs[0].text.toStdString();
}

const AheadCase kAheadCases[] = {
    {"wpsWriterOnADoc", u"kwps.Application", "word.doc", "doc", false},
    {"wordOnADocx", u"word.Application", "word.docx", "docx", false},
    {"wpsSpreadsheetsOnAnXls", u"ket.Application", "sheet.xls", "xls", true},
    // A type of another family, or none the server knows, warms it up on its family's usual one.
    {"excelToldAWordType", u"Excel.Application", "sheet.xlsx", "docx", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartedAhead, ::testing::ValuesIn(kAheadCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A presentation application started ahead warms up on an empty presentation of the type it is
// told, and the job's creation takes it ready.
TEST_F(OfficeServerTest, APresentationApplicationStartedAheadPrintsTheFirstPresentation)
{
    const QString path = PlaceFixture(QStringLiteral("slides.odp"), QStringLiteral("slides.odp"));
    factory().StartSpare(u"PowerPoint.Application", QStringLiteral("odp"), false);
    ASSERT_TRUE(factory().SpareWaiting(u"PowerPoint.Application"));

    Variant application = CreateOleObject(factory(), u"PowerPoint.Application");
    EXPECT_FALSE(factory().SpareWaiting(u"PowerPoint.Application"));
    Variant presentation =
        application.Get(u"Presentations").Call(u"Open", {Variant::StringByRef(path.toStdU16String())});
    presentation.Call(u"PrintOut");
    presentation.Call(u"Close");
    application.Call(u"Quit");

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].text.contains(QStringLiteral("Orbelin slide 3"))) << jobs[0].text.toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral(OFFICE_TEST_CACHE "/orbelin/warm-up/empty.odp")));
}

// The empty document a warm-up loads is made once and kept beside the profile; a kept file that
// is no document of its type is made again, and the spare still serves.
TEST_F(OfficeServerTest, AKeptWarmUpDocumentThatIsNoneIsMadeAgain)
{
    const QString kept = QStringLiteral(OFFICE_TEST_CACHE "/orbelin/warm-up/empty.doc");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
    QFile garbage(kept);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write("no document\n");
    garbage.close();
    const QString path = PlaceFixture(QStringLiteral("word.doc"), QStringLiteral("word.doc"));

    factory().StartSpare(u"kwps.Application", QStringLiteral("doc"), false);
    Variant application = CreateOleObject(factory(), u"kwps.Application");
    application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())}).Call(u"printout");
    application.Call(u"quit");

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].text.contains(kWordText));
    QFile made(kept);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) << "not a Word 97 document";
}

}  // namespace
}  // namespace orbelin::office
