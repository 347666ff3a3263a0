#include "document_family.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

#include "platform/automation/localserver/wire_keys.h"

namespace orbelin::office {
namespace {

// The names of both suites' binary and Office Open XML documents and templates.
const QStringList kContainerSuffixes = {
    QStringLiteral("doc"),  QStringLiteral("dot"),  QStringLiteral("docx"), QStringLiteral("docm"),
    QStringLiteral("dotx"), QStringLiteral("dotm"), QStringLiteral("wps"),  QStringLiteral("wpt"),
    QStringLiteral("xls"),  QStringLiteral("xlt"),  QStringLiteral("xlsx"), QStringLiteral("xlsm"),
    QStringLiteral("xltx"), QStringLiteral("xltm"), QStringLiteral("xlsb"), QStringLiteral("et"),
    QStringLiteral("ett"),
};

bool StartsWith(const QByteArray& head, std::initializer_list<unsigned char> bytes)
{
    if (head.size() < static_cast<qsizetype>(bytes.size()))
        return false;
    return std::equal(bytes.begin(), bytes.end(), head.begin(), [](unsigned char expected, char actual) {
        return expected == static_cast<unsigned char>(actual);
    });
}

// Markup (HTML, MHT's XML cousins, Word and Excel 2003 XML) or RTF, in any of the encodings a
// byte order mark announces: the text formats that real suites open under these names.
bool IsMarkupOrRtf(const QByteArray& head)
{
    qsizetype at = 0;
    if (StartsWith(head, {0xEF, 0xBB, 0xBF}))
        at = 3;
    else if (StartsWith(head, {0xFF, 0xFE}) || StartsWith(head, {0xFE, 0xFF}))
        at = 2;
    // Blanks before the first character; NUL bytes are UTF-16's other half.
    while (at < head.size() &&
           (head[at] == '\0' || head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n'))
        ++at;
    const QByteArray rest = head.mid(at);
    return rest.startsWith('<') || rest.startsWith("{\\rtf") ||
           rest.left(12).compare("MIME-Version", Qt::CaseInsensitive) == 0;
}

// The signatures of the binary and packaged formats LibreOffice's filters read under these names.
bool HasDocumentSignature(const QByteArray& head)
{
    return StartsWith(head, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}) ||  // OLE2: Word, Excel, WPS
           StartsWith(head, {'P', 'K', 0x03, 0x04}) ||                            // Office Open XML, ODF
           StartsWith(head, {0xDB, 0xA5}) || StartsWith(head, {0x9B, 0xA5}) ||    // Word for Windows 1 and 2
           StartsWith(head, {0x31, 0xBE, 0x00, 0x00}) ||                          // Word for DOS, Write
           StartsWith(head, {0x32, 0xBE, 0x00, 0x00}) || StartsWith(head, {0xFF, 'W', 'P', 'C'}) ||  // WordPerfect
           StartsWith(head, {0x09, 0x00}) || StartsWith(head, {0x09, 0x02}) ||  // Excel 2 to 4 (BIFF)
           StartsWith(head, {0x09, 0x04});
}

}  // namespace

MemberFailure NotOfFamily(const QString& path, DocumentFamily family)
{
    namespace reason = automation::wire::reason;
    if (family == DocumentFamily::WordProcessing)
        return MemberFailure(
            QStringLiteral("\"%1\" is not a word-processing document that LibreOffice can read.").arg(path),
            FailureReason{reason::kNotWordProcessing, path});
    return MemberFailure(QStringLiteral("\"%1\" is not a spreadsheet that LibreOffice can read.").arg(path),
                         FailureReason{reason::kNotSpreadsheet, path});
}

bool OnlyPlainTextUnderDocumentName(const QString& fileName, const QByteArray& head)
{
    if (!kContainerSuffixes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive))
        return false;
    return !HasDocumentSignature(head) && !IsMarkupOrRtf(head);
}

}  // namespace orbelin::office
