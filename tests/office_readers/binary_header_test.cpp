// The signatures of the binary and packaged documents, the look at the header behind each, and
// the verdict on a compound file's streams (Word and Excel 97 to 2003, WPS, encrypted packages).
#include "binary_header.h"

#include "compound_file_bytes.h"
#include "document_content.h"
#include "support/stored_zip.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orbelin::office {
namespace {

// `size` bytes beginning with `prefix`, with 32-bit little-endian `fields` at their offsets.
QByteArray Head(const QByteArray& prefix, qsizetype size, std::initializer_list<std::pair<qsizetype, quint32>> fields)
{
    // Zeros fill everything after the prefix, so a field no row sets reads as 0. `size` has to be
    // at least the prefix's length: with less, no padding is added and the result is simply the
    // prefix.
    QByteArray head = prefix + QByteArray(size - prefix.size(), '\0');
    // Each field covers four bytes from its offset, so the caller keeps offset + 4 within `size`;
    // the write goes straight into the array's memory. For example {0x18, 0x80} sets bytes 24 to
    // 27 to 80 00 00 00. Fields are written in order, so an overlapping later one wins.
    for (const auto& [at, value] : fields)
        qToLittleEndian(value, head.data() + at);
    return head;
}

// A ZIP local header with compression method `method` and a name of `nameLength` bytes.
QByteArray ZipHead(quint16 method, quint16 nameLength)
{
    // 64 bytes hold the 30-byte fixed part of a local header and the 19-byte name that the rows
    // declare, which would end at offset 49. The name's own bytes stay NUL; only its length is
    // set.
    QByteArray head = Head(QByteArray("PK\x03\x04", 4), 64, {});
    // The parameter's type decides how many bytes are written: a quint16 fills offsets 8 and 9
    // only. A wider type would run over the field that follows.
    qToLittleEndian(method, head.data() + 8);
    qToLittleEndian(nameLength, head.data() + 26);
    return head;
}

// An Excel 2 to 4 BOF record of `length` bytes for a sheet of `kind`.
QByteArray BiffHead(quint16 length, quint16 kind)
{
    // The record starts with its 16-bit identifier, 0x0409 in little-endian order. The length
    // follows at offset 2 and the body at offset 4, so the sheet's kind at offset 6 is the body's
    // second 16-bit field; the first stays 0.
    QByteArray head = Head(QByteArray("\x09\x04", 2), 32, {});
    // This is only the length the record declares. The array stays 32 bytes long whatever is put
    // here, so a row can state a wrong length without changing anything else.
    qToLittleEndian(length, head.data() + 2);
    qToLittleEndian(kind, head.data() + 6);
    return head;
}

struct HeaderCase {
    const char* name;
    // GoogleTest finds this through the argument's type and prints the row's name; otherwise it
    // would dump the struct's raw bytes, pointers included.
    friend void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }
    QByteArray head;
    // The length of the whole file, given apart from `head`, which may be shorter: the winWord row
    // has a 64-byte head for a file of 0x400 bytes.
    qint64 size;
    Signature signature;
    bool plausible;
};

class BinaryHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BinaryHeader, NamesTheSignatureAndJudgesTheHeader)
{
    const HeaderCase& c = GetParam();
    EXPECT_EQ(SignatureOf(c.head), c.signature);
    // The expected signature is passed, not the one just computed, so a mistake in recognising the
    // head does not also change what this line tests.
    EXPECT_EQ(PlausibleHeader(c.signature, c.head, c.size), c.plausible);
}

const QByteArray kWinWord("\xDB\xA5", 2);
// The explicit length is needed here: built from the bare literal, the array would stop at the
// first NUL and lose the last two bytes.
const QByteArray kWordForDos("\x31\xBE\x00\x00", 4);
const QByteArray kWordPerfect("\xFFWPC", 4);

// Most refused rows change one value of an accepted one, which pins the limit. A WinWord text
// ending at 0x400 fits a file of 0x400 bytes, since the end may equal the size, while 0x401 does
// not. The compound file is whole (header, table and directory sectors, 3 * 512 = 1536 bytes) and
// still expects false: such files are judged by their streams, in the DocumentContent cases.
INSTANTIATE_TEST_SUITE_P(
    Heads, BinaryHeader,
    ::testing::Values(
        HeaderCase{"zipDeflated", ZipHead(8, 19), 4096, Signature::Zip, true},
        HeaderCase{"zipUnknownMethod", ZipHead(50, 19), 4096, Signature::Zip, false},
        HeaderCase{"zipWithoutName", ZipHead(8, 0), 4096, Signature::Zip, false},
        HeaderCase{"winWord", Head(kWinWord, 64, {{0x18, 0x80}, {0x1C, 0x400}}), 0x400, Signature::WinWord, true},
        HeaderCase{"winWordTextPastTheEnd", Head(kWinWord, 64, {{0x18, 0x80}, {0x1C, 0x401}}), 0x400,
                   Signature::WinWord, false},
        HeaderCase{"wordForDos", Head(kWordForDos, 128, {{0x0E, 0x200}}), 0x200, Signature::WordForDos, true},
        HeaderCase{"wordForDosTextPastTheEnd", Head(kWordForDos, 128, {{0x0E, 0x201}}), 0x200, Signature::WordForDos,
                   false},
        HeaderCase{"wordPerfect", Head(kWordPerfect, 32, {{4, 16}}), 512, Signature::WordPerfect, true},
        HeaderCase{"wordPerfectDocumentPastTheEnd", Head(kWordPerfect, 32, {{4, 513}}), 512, Signature::WordPerfect,
                   false},
        HeaderCase{"biffWorksheet", BiffHead(6, 0x10), 512, Signature::Biff, true},
        HeaderCase{"biffUnknownKind", BiffHead(6, 0x30), 512, Signature::Biff, false},
        HeaderCase{"biffRecordTooLong", BiffHead(17, 0x10), 512, Signature::Biff, false},
        HeaderCase{"compoundFile", CompoundFileBytes({}), 1536, Signature::CompoundFile, false},
        HeaderCase{"none", "<html><body>text</body></html>", 30, Signature::None, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct ContentCase {
    const char* name;
    friend void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }
    const char* fileName;
    DocumentFamily family;
    // The whole file, unlike the head in HeaderCase; the test derives both the head and the size
    // from it.
    QByteArray bytes;
    ContentVerdict verdict;
};

class DocumentContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(DocumentContent, JudgesTheFile)
{
    const ContentCase& c = GetParam();
    // Stands in for reading the file: a range past the end comes back shorter or empty, as it
    // would for a truncated document.
    const ReadAt read = [&](qint64 offset, qsizetype size) { return ReadFrom(c.bytes, offset, size); };
    // Only the first kDocumentHeadSize bytes are handed over directly; whatever lies further on,
    // such as a compound file's directory, has to be fetched through `read`.
    EXPECT_EQ(CheckDocumentContent(QString::fromUtf8(c.fileName), c.family, c.bytes.left(kDocumentHeadSize),
                                   c.bytes.size(), read),
              c.verdict);
}

// 600 bytes need two 512-byte sectors, so the stream has a real chain in the allocation table. It
// has to be defined before the files below, which copy it while the globals are initialised in
// order.
const QByteArray kStream(600, 's');
const QByteArray kWordFile = CompoundFileBytes({{QStringLiteral("WordDocument"), kStream}});
// Differs from kWordFile in the stream's name alone, so differing verdicts on the two under one
// file name come from that name.
const QByteArray kWorkbookFile = CompoundFileBytes({{QStringLiteral("Workbook"), kStream}});
constexpr DocumentFamily kWord = DocumentFamily::WordProcessing;

// An OpenDocument package of the kind, its media type first and stored, as the suites write it.
QByteArray OpenDocument(const char* kind)
{
    // `kind` completes the media type, so "text-template" gives a template's type. The content is
    // just an empty root element: these rows test the package's declared type, not its text.
    return StoredZip({{"mimetype", QByteArray("application/vnd.oasis.opendocument.") + kind},
                      {"content.xml", "<office:document-content/>"}});
}

constexpr DocumentFamily kSheet = DocumentFamily::Spreadsheet;

// The name matters as well as the bytes: kWorkbookFile is refused as a.doc but readable as a.html,
// both for kWord. Upper-case extensions expect the same treatment as lower-case ones. Cutting
// kWordFile to 1024 of its 2560 bytes keeps the header and the allocation table but loses the
// directory, which starts at 1024, hence Damaged and not NotOfFamily.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentContent,
    ::testing::Values(
        ContentCase{"word97", "a.doc", kWord, kWordFile, ContentVerdict::Readable},
        ContentCase{"excel97UnderAWordName", "a.doc", kWord, kWorkbookFile, ContentVerdict::NotOfFamily},
        ContentCase{"excel97", "a.xls", kSheet, kWorkbookFile, ContentVerdict::Readable},
        ContentCase{"excel5", "a.XLS", kSheet, CompoundFileBytes({{QStringLiteral("Book"), kStream}}),
                    ContentVerdict::Readable},
        ContentCase{"word97UnderASheetName", "a.xls", kSheet, kWordFile, ContentVerdict::NotOfFamily},
        ContentCase{"works", "a.wps", kWord, CompoundFileBytes({{QStringLiteral("CONTENTS"), kStream}}),
                    ContentVerdict::Readable},
        ContentCase{"encryptedPackage", "a.xlsx", kSheet,
                    CompoundFileBytes({{QStringLiteral("EncryptionInfo"), kStream},
                                       {QStringLiteral("EncryptedPackage"), kStream}}),
                    ContentVerdict::Readable},
        ContentCase{"compoundFileCutShort", "a.doc", kWord, kWordFile.left(1024), ContentVerdict::Damaged},
        ContentCase{"zipUnknownMethod", "a.docx", kWord, ZipHead(50, 19), ContentVerdict::Damaged},
        ContentCase{"markup", "a.doc", kWord, "<html><body>text</body></html>", ContentVerdict::Readable},
        ContentCase{"plainText", "a.doc", kWord, "Dear reader,\r\nthis is plain text.\r\n",
                    ContentVerdict::NotOfFamily},
        ContentCase{"textFormatName", "a.html", kWord, kWorkbookFile, ContentVerdict::Readable},
        // OpenDocument names its application in its first entry, whatever the file's name.
        ContentCase{"openDocumentText", "a.odt", kWord, OpenDocument("text"), ContentVerdict::Readable},
        ContentCase{"openDocumentTextTemplate", "a.ott", kWord, OpenDocument("text-template"),
                    ContentVerdict::Readable},
        ContentCase{"openDocumentSpreadsheet", "a.ods", kSheet, OpenDocument("spreadsheet"), ContentVerdict::Readable},
        ContentCase{"openDocumentTextUnderASheetName", "a.ods", kSheet, OpenDocument("text"),
                    ContentVerdict::NotOfFamily},
        ContentCase{"openDocumentSpreadsheetUnderADocxName", "a.docx", kWord, OpenDocument("spreadsheet"),
                    ContentVerdict::NotOfFamily},
        ContentCase{"openDocumentPresentation", "a.odt", kWord, OpenDocument("presentation"),
                    ContentVerdict::NotOfFamily},
        ContentCase{"officeOpenXmlUnderAnOdtName", "a.odt", kWord, StoredZip({{"[Content_Types].xml", "<Types/>"}}),
                    ContentVerdict::Readable},
        ContentCase{"wpsWriter", "报告.WPS", kWord, kWordFile, ContentVerdict::Readable},
        ContentCase{"wpsSpreadsheets", "账目.et", kSheet, kWorkbookFile, ContentVerdict::Readable},
        ContentCase{"word97UnderAnEtName", "a.et", kSheet, kWordFile, ContentVerdict::NotOfFamily},
        ContentCase{"rtf", "a.rtf", kWord, "{\\rtf1\\ansi text}", ContentVerdict::Readable},
        ContentCase{"plainTextUnderAnRtfName", "a.rtf", kWord, "plain text\r\n", ContentVerdict::NotOfFamily},
        ContentCase{"excel97UnderAnRtfName", "a.rtf", kWord, kWorkbookFile, ContentVerdict::NotOfFamily},
        // Plain text: .txt is the word processor's, .csv the spreadsheet application's.
        ContentCase{"text", "a.txt", kWord, "Dear reader,\r\n", ContentVerdict::Readable},
        ContentCase{"textInGb18030", "a.TXT", kWord, "\xD6\xD0\xCE\xC4\r\n", ContentVerdict::Readable},
        ContentCase{"textInNoEncoding", "a.txt", kWord, "text \x80\xFF\x80\xFF", ContentVerdict::NotOfFamily},
        ContentCase{"textWithStrayControls", "a.txt", kWord, QByteArray(64, '\x01'), ContentVerdict::NotOfFamily},
        ContentCase{"textUnderASheetModel", "a.txt", kSheet, "a,b\r\n", ContentVerdict::NotOfFamily},
        ContentCase{"csv", "a.csv", kSheet, "a,b\r\n1,2\r\n", ContentVerdict::Readable},
        ContentCase{"csvUnderAWordModel", "a.csv", kWord, "a,b\r\n", ContentVerdict::NotOfFamily},
        ContentCase{"excel97UnderACsvName", "a.csv", kSheet, kWorkbookFile, ContentVerdict::Readable}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
