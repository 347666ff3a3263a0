// The suites' other formats, given to the program directly: WPS's own (.wps, .et), OpenDocument,
// RTF, plain text and CSV print through the model of their kind, in the text's own encoding; a
// file that is not what its name says, or is of the other model's kind, is refused unprinted.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <random>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

QByteArray Encoded(const char* encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

QByteArray Noise()
{
    std::mt19937 generator(20270103);
    QByteArray bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

const QString kTextLine = QStringLiteral("Orbelin word fixture 中文说明\r\n");
const QString kCsv = QStringLiteral("名称,数量\r\n\"Orbelin sheet fixture\",12\r\n\"中文, 引号\"\"\",3\r\n");

struct FormatCase {
    const char* name;
    const char16_t* identifier;
    const char* fileName;
    const char* fixture;      // a fixture, or "" for the content below
    QByteArray (*content)();  // the file's bytes when there is no fixture
    const char* printed;      // text the printed page holds; "" when the file is refused
    const char* refusal;      // "" when the document prints
};

constexpr char kNotText[] = "is not a word-processing document";
constexpr char kNotSheet[] = "is not a spreadsheet";
constexpr char kDamaged[] = "is damaged";
constexpr char kTooLarge[] = "needs more memory";

const FormatCase kCases[] = {
    // WPS Writer and WPS Spreadsheets save their own formats as the binary formats of Word and Excel.
    {"WpsWriterOwnFormat", u"kwps.Application", "报告.wps", "word.doc", nullptr, "Orbelin word fixture", ""},
    {"WpsSpreadsheetsOwnFormat", u"ket.Application", "账目.et", "sheet.xls", nullptr, "Orbelin sheet fixture", ""},
    {"OpenDocumentText", u"word.Application", "letter.odt", "word.odt", nullptr, "Orbelin word fixture", ""},
    {"OpenDocumentSpreadsheet", u"ket.Application", "sheet.ods", "sheet.ods", nullptr, "Orbelin sheet fixture", ""},
    {"Rtf", u"kwps.Application", "letter.rtf", "word.rtf", nullptr, "Orbelin word fixture", ""},
    {"TextInUtf8", u"word.Application", "说明.txt", "", [] { return kTextLine.toUtf8(); }, "中文说明", ""},
    {"TextInGb18030", u"kwps.Application", "说明.txt", "", [] { return Encoded("GB18030", kTextLine); }, "中文说明",
     ""},
    {"TextInUtf16WithItsMark", u"word.Application", "说明.txt", "",
     [] { return QByteArray("\xFF\xFE") + Encoded("UTF-16LE", kTextLine); }, "中文说明", ""},
    {"CsvInUtf8", u"ket.Application", "清单.csv", "", [] { return kCsv.toUtf8(); }, "中文, 引号\"", ""},
    {"CsvInGb18030", u"Excel.Application", "清单.csv", "", [] { return Encoded("GB18030", kCsv); }, "中文, 引号\"", ""},
    // Not what the name says, or the other model's kind.
    {"NoiseNamedText", u"word.Application", "noise.txt", "", Noise, "", kNotText},
    {"NoiseNamedCsv", u"ket.Application", "noise.csv", "", Noise, "", kNotSheet},
    {"CsvInTheWordProcessor", u"word.Application", "清单.csv", "", [] { return kCsv.toUtf8(); }, "", kNotText},
    {"SpreadsheetNamedOdt", u"word.Application", "sheet.odt", "sheet.ods", nullptr, "", kNotText},
    {"TextDocumentNamedOds", u"ket.Application", "letter.ods", "word.odt", nullptr, "", kNotSheet},
    {"TextDocumentNamedEt", u"ket.Application", "letter.et", "word.doc", nullptr, "", kNotSheet},
    {"PlainTextNamedRtf", u"word.Application", "letter.rtf", "", [] { return kTextLine.toUtf8(); }, "", kNotText},
    {"CsvPastWhatIsConverted", u"ket.Application", "large.csv", "", [] { return QByteArray(17 * 1024 * 1024, '1'); },
     "", kTooLarge},
    {"NoiseAfterZipNamedOdt", u"word.Application", "noise.odt", "", [] { return "PK\x03\x04" + Noise(); }, "",
     kDamaged},
};

class SuiteFormats : public OfficeServerTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SuiteFormats, PrintTheirPagesOrAreRefused)
{
    const FormatCase& row = GetParam();
    QString path;
    if (*row.fixture != '\0') {
        path = PlaceFixture(QString::fromLatin1(row.fixture), QString::fromUtf8(row.fileName));
    } else {
        path = DocumentsDirectory() + u'/' + QString::fromUtf8(row.fileName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.content());
    }

    const std::u16string file = path.toStdU16String();
    const std::optional<std::string> error = AutomationErrorOf([&] {
        Variant application = CreateOleObject(factory(), row.identifier);
        const std::u16string_view identifier(row.identifier);
        if (identifier == u"word.Application" || identifier == u"kwps.Application") {
            application.Get(u"Documents").Call(u"open", {Variant::StringByRef(file)}).Call(u"printout");
        } else {
            application.Get(u"Workbooks").Call(u"Open", {file});
            application.Get(u"ActiveWorkbook").Call(u"PrintOut");
        }
    });
    if (*row.refusal == '\0') {
        ASSERT_FALSE(error.has_value()) << *error;
        const std::vector<PrintedJob> jobs = PrintedJobs(1);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_TRUE(jobs[0].text.contains(QString::fromUtf8(row.printed))) << jobs[0].text.toStdString();
        return;
    }
    ASSERT_TRUE(error.has_value()) << "the file was opened and printed";
    EXPECT_TRUE(QString::fromStdString(*error).contains(path)) << *error;
    EXPECT_TRUE(QString::fromStdString(*error).contains(QLatin1StringView(row.refusal))) << *error;
    EXPECT_EQ(cups().JobCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, SuiteFormats, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
