// A file that is no document of the model's kind gets an error reply that names it, and nothing
// is printed; the text formats that the real suites open (RTF, flat ODF) still print.
#include <QFile>
#include <gtest/gtest.h>
#include <random>

#include "office_server_fixture.h"
#include "platform/automation/variant.h"

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

struct OpenCase {
    const char* name;
    const char16_t* identifier;
    const char* fileName;
    const char* fixture;  // "" for random bytes
    const char* refusal;  // "" when the document prints
};

const OpenCase kCases[] = {
    {"WordRandomBytes", u"word.Application", "noise.doc", "", "is not a word-processing document"},
    {"WpsSpreadsheetsRandomBytes", u"ket.Application", "noise.xlsx", "", "is not a spreadsheet"},
    {"ExcelRandomBytes", u"Excel.Application", "noise.xls", "", "is not a spreadsheet"},
    {"WordRtf", u"word.Application", "letter.rtf", "word.rtf", ""},
    // Saved by other programs under the binary format's name: the suites open it.
    {"WordRtfNamedDoc", u"word.Application", "letter.doc", "word.rtf", ""},
    {"WordDocxInSpreadsheet", u"ket.Application", "word.docx", "word.docx", "is not a spreadsheet"},
    {"ExcelFlatOdf", u"Excel.Application", "sheet.fods", "sheet.fods", ""},
};

// 3 KB that no filter claims, the same in every run.
QByteArray Noise()
{
    std::mt19937 generator(20240611);
    QByteArray bytes(3000, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Opens the document and prints it once, as the batch does with each suite.
void OpenAndPrint(automation::LocalServerFactory& factory, const char16_t* identifier, const QString& path)
{
    Variant application = CreateOleObject(factory, identifier);
    if (std::u16string_view(identifier) == u"word.Application") {
        application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())}).Call(u"printout");
    } else {
        application.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
        application.Get(u"ActiveWorkbook").Call(u"PrintOut");
    }
}

class NonDocuments : public OfficeServerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(NonDocuments, AreRefusedAndDocumentsPrint)
{
    const OpenCase& row = GetParam();
    QString path;
    if (*row.fixture != '\0') {
        path = PlaceFixture(QString::fromLatin1(row.fixture), QString::fromLatin1(row.fileName));
    } else {
        path = DocumentsDirectory() + u'/' + QString::fromLatin1(row.fileName);
        QFile noise(path);
        ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
        noise.write(Noise());
    }

    const std::optional<std::string> error = AutomationErrorOf([&] { OpenAndPrint(factory(), row.identifier, path); });
    if (*row.refusal == '\0') {
        ASSERT_FALSE(error.has_value()) << *error;
        const std::vector<PrintedJob> jobs = PrintedJobs(1);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_TRUE(jobs[0].text.contains(kWordText) || jobs[0].text.contains(kSheetText))
            << jobs[0].text.toStdString();
        return;
    }
    ASSERT_TRUE(error.has_value()) << "the file was opened and printed";
    const QString text = QString::fromStdString(*error);
    EXPECT_TRUE(text.contains(path)) << *error;
    EXPECT_TRUE(text.contains(QLatin1StringView(row.refusal))) << *error;
    EXPECT_EQ(cups().JobCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, NonDocuments, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
