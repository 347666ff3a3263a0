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

}  // namespace orbelin::office
