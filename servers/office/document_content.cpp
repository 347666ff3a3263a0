#include "document_content.h"

#include "binary_header.h"
#include "text_content.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <span>

namespace orbelin::office {
namespace {

// The names of both suites' binary and Office Open XML documents and templates.
const QStringList kContainerSuffixes = {
    QStringLiteral("doc"),  QStringLiteral("dot"),  QStringLiteral("docx"), QStringLiteral("docm"),
    QStringLiteral("dotx"), QStringLiteral("dotm"), QStringLiteral("wps"),  QStringLiteral("wpt"),
    QStringLiteral("xls"),  QStringLiteral("xlt"),  QStringLiteral("xlsx"), QStringLiteral("xlsm"),
    QStringLiteral("xltx"), QStringLiteral("xltm"), QStringLiteral("xlsb"), QStringLiteral("et"),
    QStringLiteral("ett"),  QStringLiteral("ppt"),  QStringLiteral("pps"),  QStringLiteral("pot"),
    QStringLiteral("pptx"), QStringLiteral("pptm"), QStringLiteral("ppsx"), QStringLiteral("potx"),
    QStringLiteral("dps"),  QStringLiteral("dpt"),  QStringLiteral("odp"),
};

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
    if (!kContainerSuffixes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive))
        return ContentVerdict::Readable;
    const Signature signature = SignatureOf(head);
    if (signature == Signature::CompoundFile)
        return CompoundFileVerdict(family, size, read);
    if (signature != Signature::None)
        return PlausibleHeader(signature, head, size) ? ContentVerdict::Readable : ContentVerdict::Damaged;
    // Anything else only LibreOffice's text and HTML imports would read: markup and RTF that
    // are text go on, plain text and noise are no document of the kind the name says.
    return IsMarkupOrRtf(head) && ReadsAsText(head) ? ContentVerdict::Readable : ContentVerdict::NotOfFamily;
}

}  // namespace orbelin::office
