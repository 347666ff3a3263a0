#include "document_content.h"

#include "binary_header.h"
#include "package_type.h"
#include "plain_text.h"
#include "text_content.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <span>

namespace orbelin::office {
namespace {

// The names of both suites' binary and Office Open XML documents and templates, of OpenDocument
// text and spreadsheets, and of RTF.
const QStringList kContainerSuffixes = {
    QStringLiteral("doc"),  QStringLiteral("dot"),  QStringLiteral("docx"), QStringLiteral("docm"),
    QStringLiteral("dotx"), QStringLiteral("dotm"), QStringLiteral("wps"),  QStringLiteral("wpt"),
    QStringLiteral("xls"),  QStringLiteral("xlt"),  QStringLiteral("xlsx"), QStringLiteral("xlsm"),
    QStringLiteral("xltx"), QStringLiteral("xltm"), QStringLiteral("xlsb"), QStringLiteral("et"),
    QStringLiteral("ett"),  QStringLiteral("odt"),  QStringLiteral("ott"),  QStringLiteral("ods"),
    QStringLiteral("ots"),  QStringLiteral("rtf"),  QStringLiteral("ppt"),  QStringLiteral("pps"),
    QStringLiteral("pot"),  QStringLiteral("pptx"), QStringLiteral("pptm"), QStringLiteral("ppsx"),
    QStringLiteral("potx"), QStringLiteral("dps"),  QStringLiteral("dpt"),  QStringLiteral("odp"),
};

// The names of plain text that the family's application reads: the word processor a text file,
// the spreadsheet application CSV, the presentation application none.
QString PlainTextSuffix(DocumentFamily family)
{
    switch (family) {
    case DocumentFamily::WordProcessing:
        return QStringLiteral("txt");
    case DocumentFamily::Spreadsheet:
        return QStringLiteral("csv");
    case DocumentFamily::Presentation:
        break;
    }
    return {};
}

bool IsPlainTextSuffix(const QString& suffix)
{
    return suffix.compare(u"txt", Qt::CaseInsensitive) == 0 || suffix.compare(u"csv", Qt::CaseInsensitive) == 0;
}

// An OpenDocument package names its application by its media type: text (and its templates and
// master documents) for the word processor, spreadsheets (and their templates) for the
// spreadsheet application, presentations (and their templates) for the presentation one.
bool MediaTypeOfFamily(const QByteArray& type, DocumentFamily family)
{
    static const QByteArray kPrefix = "application/vnd.oasis.opendocument.";
    if (!type.startsWith(kPrefix))
        return false;
    const QByteArray kind = type.mid(kPrefix.size());
    switch (family) {
    case DocumentFamily::WordProcessing:
        return kind == "text" || kind == "text-template" || kind == "text-master";
    case DocumentFamily::Spreadsheet:
        return kind == "spreadsheet" || kind == "spreadsheet-template";
    case DocumentFamily::Presentation:
        return kind == "presentation" || kind == "presentation-template";
    }
    return false;
}

// Markup (HTML, MHT's XML cousins, Word and Excel 2003 XML) or RTF, in any of the encodings a
// byte order mark announces: the text formats that real suites open under these names.
bool IsMarkupOrRtf(const QByteArray& head)
{
    qsizetype at = 0;
    if (head.startsWith("\xEF\xBB\xBF"))
        at = 3;
    else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        at = 2;
    // Blanks before the first character; NUL bytes are UTF-16's other half.
    while (at < head.size() &&
           (head[at] == '\0' || head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n'))
        ++at;
    const QByteArray rest = head.mid(at, 12);
    return rest.startsWith('<') || rest.startsWith("{\\rtf") || rest.compare("MIME-Version", Qt::CaseInsensitive) == 0;
}

// The streams that the filters of the family's application read from a compound file: Word 6
// to 2003 and WPS Writer keep the text in "WordDocument", Works in "CONTENTS"; Excel 5 keeps the
// workbook in "Book", Excel 97 to 2003 and WPS Spreadsheets in "Workbook"; PowerPoint 97 to
// 2003 and WPS Presentation (.dps is the same binary format) keep the slides in
// "PowerPoint Document". An encrypted Office
// Open XML document keeps its package in "EncryptedPackage", described by "EncryptionInfo": it
// goes on, to be reported as locked by a password.
ContentVerdict CompoundFileVerdict(DocumentFamily family, qint64 size, const ReadAt& read)
{
    CompoundFile file(read, size);
    if (!file.Open())
        return ContentVerdict::Damaged;
    // Arrays of their own: the lists of a conditional expression would not outlive it.
    static constexpr std::array<const char*, 4> kTextStreams{"WordDocument", "CONTENTS", "EncryptionInfo",
                                                             "EncryptedPackage"};
    static constexpr std::array<const char*, 4> kWorkbookStreams{"Workbook", "Book", "EncryptionInfo",
                                                                 "EncryptedPackage"};
    static constexpr std::array<const char*, 3> kSlideStreams{"PowerPoint Document", "EncryptionInfo",
                                                              "EncryptedPackage"};
    const std::span<const char* const> streams = family == DocumentFamily::WordProcessing ? std::span(kTextStreams)
                                                 : family == DocumentFamily::Spreadsheet
                                                     ? std::span<const char* const>(kWorkbookStreams)
                                                     : std::span<const char* const>(kSlideStreams);
    for (const char* name : streams)
        if (file.TopStream(QLatin1StringView(name)))
            return ContentVerdict::Readable;
    return ContentVerdict::NotOfFamily;
}

}  // namespace

ContentVerdict CheckDocumentContent(const QString& fileName, DocumentFamily family, const QByteArray& head, qint64 size,
                                    const ReadAt& read)
{
    const QString suffix = QFileInfo(fileName).suffix();
    const bool plainText = IsPlainTextSuffix(suffix);
    if (plainText && suffix.compare(PlainTextSuffix(family), Qt::CaseInsensitive) != 0)
        return ContentVerdict::NotOfFamily;
    if (!plainText && !kContainerSuffixes.contains(suffix, Qt::CaseInsensitive))
        return ContentVerdict::Readable;
    const Signature signature = SignatureOf(head);
    if (signature == Signature::CompoundFile)
        return CompoundFileVerdict(family, size, read);
    if (signature == Signature::Zip) {
        if (const std::optional<QByteArray> type = PackageMediaType(head); type && !MediaTypeOfFamily(*type, family))
            return ContentVerdict::NotOfFamily;
    }
    if (signature != Signature::None)
        return PlausibleHeader(signature, head, size) ? ContentVerdict::Readable : ContentVerdict::Damaged;
    // Anything else only LibreOffice's text and HTML imports would read: under a plain text's
    // name, text in an encoding it is read in goes on; under a document's name, markup and RTF
    // that are text; plain text and noise are no document of the kind the name says.
    if (plainText)
        return ReadsAsText(head) && PlainTextEncoding(head) ? ContentVerdict::Readable : ContentVerdict::NotOfFamily;
    return IsMarkupOrRtf(head) && ReadsAsText(head) ? ContentVerdict::Readable : ContentVerdict::NotOfFamily;
}

}  // namespace orbelin::office
