// A file that is no document of the model's kind gets an error reply that names it, and nothing
// is printed; the text formats that the real suites open (RTF, HTML, flat ODF, the 2003 XML
// formats) still print, whatever their encoding.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace orbelin::office {
namespace {

using namespace std::string_view_literals;
using automation::CreateOleObject;
using automation::Variant;

// Bytes that no filter claims, the same in every run.
QByteArray Noise(qsizetype size)
{
    // The C++ standard fixes the output sequence of this engine for a given seed, so the bytes do
    // not depend on the standard library either.
    std::mt19937 generator(20240611);
    QByteArray bytes(size, '\0');
    // Each byte is the low eight bits of one generator output, so a shorter noise is a prefix of a
    // longer one: Noise(3000) is the first 3000 bytes of Noise(8192).
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// What a random file that begins with a document's signature looks like.
QByteArray NoiseAfter(std::string_view signature)
{
    // The explicit size keeps NUL bytes inside the signature. A four-byte signature gives 4 +
    // 204800 = 204804 bytes.
    return QByteArray(signature.data(), static_cast<qsizetype>(signature.size())) + Noise(200 * 1024);
}

// A compound file of 512-byte sectors that holds one stream, `content` (4 to 60 KiB), at its
// root: sector 0 is the allocation table, sector 1 the directory, the stream follows.
QByteArray CompoundFileWith(std::u16string_view stream, const QByteArray& content)
{
    // Marks in the allocation table: a free sector, the end of a chain, and a sector that the
    // table itself occupies.
    constexpr quint32 kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kTableSector = 0xFFFFFFFD;
    // Rounds up to whole sectors: 8192 bytes take 16, and 8193 would take 17.
    const quint32 sectors = static_cast<quint32>((content.size() + 511) / 512);
    // Header, allocation table and directory. The header is not counted as a sector, so sector n
    // begins at 512 * (n + 1): the table at 512, the directory at 1024, the stream at 1536.
    QByteArray file(512 * 3, '\0');
    const auto put16 = [&](qsizetype at, quint16 value) { qToLittleEndian(value, file.data() + at); };
    const auto put32 = [&](qsizetype at, quint32 value) { qToLittleEndian(value, file.data() + at); };
    // The signature holds no NUL, so the eight bytes replace exactly eight and every later offset
    // stays valid.
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    put16(0x18, 0x3E);
    put16(0x1A, 3);
    put16(0x1C, 0xFFFE);
    // Sector sizes are stored as powers of two: 9 for 512 bytes, and 6 below for the 64-byte
    // sectors of small streams.
    put16(0x1E, 9);
    put16(0x20, 6);
    put32(0x2C, 1);
    put32(0x30, 1);
    // Streams shorter than this are looked up among the small sectors, which this file does not
    // have; hence the lower limit of 4 KiB for the content.
    put32(0x38, 4096);
    put32(0x3C, kEnd);
    put32(0x44, kEnd);
    // The 109 slots fill the header exactly: 0x4C + 4 * 109 = 512. Only the first is used, and it
    // names sector 0 as the allocation table.
    for (qsizetype i = 0; i < 109; ++i)
        put32(0x4C + 4 * i, i == 0 ? 0 : kFree);
    // One table sector holds 128 entries, two of them taken by the table and the directory, so the
    // stream can have at most 126 sectors. For 8192 bytes, entries 2 to 16 each point to the next
    // sector, 17 ends the chain and the rest are free.
    for (quint32 i = 0; i < 128; ++i)
        put32(512 + 4 * i, i == 0            ? kTableSector
                           : i == 1          ? kEnd
                           : i < 2 + sectors ? (i + 1 == 2 + sectors ? kEnd : i + 1)
                                             : kFree);
    // Writes one 128-byte directory entry; four fill the directory sector. The name field is 64
    // bytes with its terminator, so a name may have at most 31 UTF-16 units.
    const auto entry = [&](qsizetype index, std::u16string_view name, quint8 type, quint32 child, quint32 start,
                           quint32 size) {
        const qsizetype at = 1024 + 128 * index;
        for (size_t i = 0; i < name.size(); ++i)
            put16(at + 2 * static_cast<qsizetype>(i), name[i]);
        // The length is in bytes and counts the terminating NUL: "Root Entry" has 10 units and
        // gives 22.
        put16(at + 0x40, static_cast<quint16>(2 * name.size() + 2));
        file[at + 0x42] = static_cast<char>(type);
        file[at + 0x43] = 1;
        // No left or right sibling: the stream is the only node in the tree below the root.
        put32(at + 0x44, kFree);
        put32(at + 0x48, kFree);
        put32(at + 0x4C, child);
        put32(at + 0x74, start);
        put32(at + 0x78, size);
    };
    // The root points to entry 1 as its child. Its own start and size would describe the storage
    // for small streams, of which there is none.
    entry(0, u"Root Entry", 5, 1, kEnd, 0);
    entry(1, stream, 2, kFree, 2, static_cast<quint32>(content.size()));
    entry(2, u"", 0, kFree, 0, 0);
    entry(3, u"", 0, kFree, 0, 0);
    // Pads the last sector with zeros, so that the file ends on a sector boundary; content of 8192
    // bytes needs no padding.
    return file + content + QByteArray(qsizetype{512} * sectors - content.size(), '\0');
}

// One file, the application that is to open it and the expected outcome. A row gives either a
// fixture or a content function; with an empty fixture the function is called, so it must not be
// null.
struct OpenCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits or underscores.
    const char* name;
    const char16_t* identifier;
    // The name the server sees, whose extension may disagree with the bytes on purpose.
    const char* fileName;
    const char* fixture;      // a fixture, or "" for the content below
    QByteArray (*content)();  // the file's bytes when there is no fixture
    const char* refusal;      // "" when the document prints
};

// Fragments sought in the error text. The rows expect "is damaged" where noise follows a binary
// format's signature, and "is not a ..." where the noise has no signature or a text format's, or
// where a sound file is of another kind.
constexpr char kNotText[] = "is not a word-processing document";
constexpr char kNotSheet[] = "is not a spreadsheet";
constexpr char kDamaged[] = "is damaged";

// Signatures that contain a NUL carry the sv suffix: a plain literal would be cut at the first
// NUL, leaving one byte of "\x09\x00".
const OpenCase kCases[] = {
    {"WordRandomBytes", u"word.Application", "noise.doc", "", [] { return Noise(3000); }, kNotText},
    {"WpsSpreadsheetsRandomBytes", u"ket.Application", "noise.xlsx", "", [] { return Noise(3000); }, kNotSheet},
    {"ExcelRandomBytes", u"Excel.Application", "noise.xls", "", [] { return Noise(3000); }, kNotSheet},
    // Noise that begins like a document: LibreOffice would read it as text or HTML, page after page.
    {"WordNoiseAfterMarkup", u"word.Application", "noise.doc", "", [] { return NoiseAfter("<"); }, kNotText},
    {"WordNoiseAfterMimeHeader", u"word.Application", "noise.doc", "",
     [] { return NoiseAfter("MIME-Version: 1.0\r\n"); }, kNotText},
    {"WordNoiseAfterRtf", u"word.Application", "noise.doc", "", [] { return NoiseAfter("{\\rtf1"); }, kNotText},
    {"WordNoiseAfterUtf16Markup", u"word.Application", "noise.doc", "", [] { return NoiseAfter("\xFF\xFE<\0"sv); },
     kNotText},
    {"WordNoiseAfterCompoundFile", u"word.Application", "noise.doc", "",
     [] { return NoiseAfter("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }, kDamaged},
    {"WordNoiseAfterWord2", u"word.Application", "noise.doc", "", [] { return NoiseAfter("\xDB\xA5"); }, kDamaged},
    {"WordNoiseAfterWord1", u"word.Application", "noise.doc", "", [] { return NoiseAfter("\x9B\xA5"); }, kDamaged},
    {"WordNoiseAfterWordForDos", u"word.Application", "noise.doc", "", [] { return NoiseAfter("\x31\xBE\0\0"sv); },
     kDamaged},
    {"WordNoiseAfterWrite", u"word.Application", "noise.doc", "", [] { return NoiseAfter("\x32\xBE\0\0"sv); },
     kDamaged},
    {"WordNoiseAfterWordPerfect", u"word.Application", "noise.doc", "", [] { return NoiseAfter("\xFFWPC"); }, kDamaged},
    {"WordNoiseAfterBiff4", u"word.Application", "noise.doc", "", [] { return NoiseAfter("\x09\x04"); }, kDamaged},
    {"WordNoiseAfterZip", u"word.Application", "noise.docx", "", [] { return NoiseAfter("PK\x03\x04"); }, kDamaged},
    {"ExcelNoiseAfterBiff2", u"Excel.Application", "noise.xls", "", [] { return NoiseAfter("\x09\x00"sv); }, kDamaged},
    {"ExcelNoiseAfterBiff3", u"Excel.Application", "noise.xls", "", [] { return NoiseAfter("\x09\x02"); }, kDamaged},
    {"ExcelNoiseAfterBiff4", u"Excel.Application", "noise.xls", "", [] { return NoiseAfter("\x09\x04"); }, kDamaged},
    {"ExcelNoiseAfterCompoundFile", u"Excel.Application", "noise.xls", "",
     [] { return NoiseAfter("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }, kDamaged},
    {"ExcelNoiseAfterMarkup", u"Excel.Application", "noise.xls", "", [] { return NoiseAfter("<"); }, kNotSheet},
    // A compound file of another kind (a presentation, a mail message) has not the stream that
    // the application's filters read.
    {"WordCompoundFileWithoutText", u"word.Application", "other.doc", "",
     [] { return CompoundFileWith(u"PowerPoint Document", Noise(8192)); }, kNotText},
    {"ExcelCompoundFileWithoutWorkbook", u"Excel.Application", "other.xls", "",
     [] { return CompoundFileWith(u"PowerPoint Document", Noise(8192)); }, kNotSheet},
    {"WordRtf", u"word.Application", "letter.rtf", "word.rtf", nullptr, ""},
    // Saved by other programs under the binary format's name: the suites open it.
    {"WordRtfNamedDoc", u"word.Application", "letter.doc", "word.rtf", nullptr, ""},
    {"WordDocxInSpreadsheet", u"ket.Application", "word.docx", "word.docx", nullptr, kNotSheet},
    {"ExcelFlatOdf", u"Excel.Application", "sheet.fods", "sheet.fods", nullptr, ""},
    {"WordBinary", u"word.Application", "word.doc", "word.doc", nullptr, ""},
    {"ExcelBinary", u"Excel.Application", "sheet.xls", "sheet.xls", nullptr, ""},
    {"WordGbkHtmlNamedDoc", u"word.Application", "page.doc", "",
     [] {
         // The bytes after the ASCII words are GBK and not valid UTF-8, so the declared charset
         // matters. The test itself looks only for the ASCII words.
         return QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\"></head>"
                           "<body><p>Orbelin word fixture \xD6\xD0\xCE\xC4\xCE\xC4\xB5\xB5</p></body></html>\r\n");
     },
     ""},
    {"WordUtf16HtmlNamedDoc", u"word.Application", "page.doc", "",
     [] {
         // Declares no charset: the byte order mark is the only sign of the encoding. The size
         // counts 16-bit units, hence twice as many bytes.
         const QString page = QStringLiteral("<html><body><p>Orbelin word fixture 中文</p></body></html>\r\n");
         return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(page.utf16()), page.size() * 2);
     },
     ""},
    {"WordMhtNamedDoc", u"word.Application", "page.doc", "",
     [] {
         // Begins with the same line as the WordNoiseAfterMimeHeader row, which must be refused,
         // so that first line alone cannot decide the outcome.
         return QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"part\"\r\n\r\n"
                           "--part\r\nContent-Type: text/html; charset=\"utf-8\"\r\n"
                           "Content-Transfer-Encoding: 8bit\r\n\r\n"
                           "<html><body><p>Orbelin word fixture \xE4\xB8\xAD\xE6\x96\x87</p></body></html>\r\n"
                           "--part--\r\n");
     },
     ""},
    {"WordXml2003NamedDoc", u"word.Application", "word.doc", "",
     [] {
         return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<?mso-application progid=\"Word.Document\"?>\n"
                           "<w:wordDocument xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">"
                           "<w:body><w:p><w:r><w:t>Orbelin word fixture</w:t></w:r></w:p></w:body>"
                           "</w:wordDocument>\n");
     },
     ""},
    {"ExcelXml2003NamedXls", u"Excel.Application", "sheet.xls", "",
     [] {
         return QByteArray("<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                           "<Worksheet ss:Name=\"Sheet1\"><Table><Row><Cell><Data ss:Type=\"String\">"
                           "Orbelin sheet fixture</Data></Cell></Row></Table></Worksheet></Workbook>\n");
     },
     ""},
};

// Opens the document and prints it once, as the batch does with each suite.
void OpenAndPrint(automation::LocalServerFactory& factory, const char16_t* identifier, const QString& path)
{
    // Quit is not called; the application object simply goes out of scope, also when a call below
    // throws.
    Variant application = CreateOleObject(factory, identifier);
    // The comparison is exact, case included; any other identifier is driven as a spreadsheet
    // application.
    if (std::u16string_view(identifier) == u"word.Application") {
        application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())}).Call(u"printout");
    } else {
        // The workbook that Open returns is ignored and the active one is printed. When Open
        // throws, PrintOut is not reached.
        application.Get(u"Workbooks").Call(u"Open", {path.toStdU16String()});
        application.Get(u"ActiveWorkbook").Call(u"PrintOut");
    }
}

class NonDocuments : public OfficeServerCases<OpenCase> {};

// Puts the row's file in the documents directory, opens and prints it, then checks either the one
// printed job or the error text together with an empty queue.
TEST_P(NonDocuments, AreRefusedAndDocumentsPrint)
{
    const OpenCase& row = GetParam();
    QString path;
    if (*row.fixture != '\0') {
        path = PlaceFixture(QString::fromLatin1(row.fixture), QString::fromLatin1(row.fileName));
    } else {
        path = DocumentsDirectory() + u'/' + QString::fromLatin1(row.fileName);
        // The file object ends with this block, which flushes and closes the file before the
        // server opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.content());
    }

    // Catches only AutomationError; an exception of another type leaves the test body and fails
    // the test.
    const std::optional<std::string> error = AutomationErrorOf([&] { OpenAndPrint(factory(), row.identifier, path); });
    if (*row.refusal == '\0') {
        ASSERT_FALSE(error.has_value()) << *error;
        const std::vector<PrintedJob> jobs = PrintedJobs(1);
        // Fatal, because the next check reads the first job.
        ASSERT_EQ(jobs.size(), 1u);
        // One table serves both applications, so the text of either fixture is accepted.
        EXPECT_TRUE(jobs[0].text.contains(kWordText) || jobs[0].text.contains(kSheetText))
            << jobs[0].text.toStdString();
        return;
    }
    ASSERT_TRUE(error.has_value()) << "the file was opened and printed";
    const QString text = QString::fromStdString(*error);
    EXPECT_TRUE(text.contains(path)) << *error;
    EXPECT_TRUE(text.contains(QLatin1StringView(row.refusal))) << *error;
    // A refusal that came only after a job had been submitted would still fail here.
    EXPECT_EQ(cups().JobCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, NonDocuments, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
