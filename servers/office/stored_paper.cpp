#include "stored_paper.h"

#include "zip_entry.h"

#include <QRegularExpression>

namespace orbelin::office {

bool WordDocumentNamesNoPaper(const QString& path)
{
    // Larger main parts are read all the same by LibreOffice; this only keeps a damaged size
    // field from asking for gigabytes.
    constexpr qint64 kLimit = 512LL * 1024 * 1024;
    const std::optional<QByteArray> main = ReadZipEntry(path, QStringLiteral("word/document.xml"), kLimit);
    if (!main)
        return false;
    // Any namespace prefix: the element is what counts.
    static const QRegularExpression pageSize(QStringLiteral("<([A-Za-z_][\\w.-]*:)?pgSz[\\s/>]"));
    return !pageSize.match(QString::fromUtf8(*main)).hasMatch();
}

bool WordDocumentOpensReadOnly(const QString& path)
{
    constexpr qint64 kLimit = 64LL * 1024 * 1024;
    const std::optional<QByteArray> settings = ReadZipEntry(path, QStringLiteral("word/settings.xml"), kLimit);
    if (!settings)
        return false;
    const QString text = QString::fromUtf8(*settings);
    static const QRegularExpression writeProtection(QStringLiteral("<([A-Za-z_][\\w.-]*:)?writeProtection[\\s/>]"));
    if (writeProtection.match(text).hasMatch())
        return true;
    static const QRegularExpression documentProtection(
        QStringLiteral("<([A-Za-z_][\\w.-]*:)?documentProtection\\s[^>]*>"));
    static const QRegularExpression readOnly(QStringLiteral("\\sedit\\s*=\\s*[\"']readOnly[\"']"));
    static const QRegularExpression enforced(QStringLiteral("\\senforcement\\s*=\\s*[\"'](1|true|on)[\"']"));
    for (const QRegularExpressionMatch& element : documentProtection.globalMatch(text)) {
        // Attributes with any prefix: w:edit, w:enforcement.
        const QString attributes =
            QString(element.captured(0))
                .replace(QRegularExpression(QStringLiteral("\\s[A-Za-z_][\\w.-]*:")), QStringLiteral(" "));
        if (readOnly.match(attributes).hasMatch() && enforced.match(attributes).hasMatch())
            return true;
    }
    return false;
}

}  // namespace orbelin::office
