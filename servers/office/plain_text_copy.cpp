#include "plain_text_copy.h"

#include "binary_header.h"
#include "csv_sheet.h"
#include "document_content.h"
#include "plain_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace orbelin::office {
namespace {

// A failed write in the private directory is taken for a full disk, its one common cause.
int Written(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.error() == QFileDevice::OpenError ? EIO : ENOSPC;
    return 0;
}

}  // namespace

PlainTextCopy PreparePlainTextCopy(const QString& copy)
{
    const QFileInfo info(copy);
    const bool csv = info.suffix().compare(u"csv", Qt::CaseInsensitive) == 0;
    QFile file(copy);
    if (file.size() > kPlainTextConverted)
        return {copy, 0, true};
    if (!file.open(QIODevice::ReadOnly))
        return {copy, EIO, false};
    const QByteArray bytes = file.readAll();
    file.close();
    // A document of another format under the name (judged by its signature) is loaded as it is.
    const QByteArray head = bytes.left(kDocumentHeadSize);
    if (SignatureOf(head) != Signature::None)
        return {copy, 0, false};
    // Judged by its start, as the file was; a later part that is no text in that encoding is
    // read with replacement characters rather than refused.
    const std::optional<TextEncoding> encoding = PlainTextEncoding(head);
    if (!encoding)
        return {copy, 0, false};
    if (!csv) {
        if (*encoding != TextEncoding::Gb18030)
            return {copy, 0, false};  // LibreOffice reads it as it is
        return {copy, Written(copy, "\xEF\xBB\xBF" + DecodedPlainText(bytes, *encoding).toUtf8()), false};
    }
    const QString sheet = info.dir().filePath(info.completeBaseName() + QStringLiteral(".fods"));
    return {sheet, Written(sheet, FlatSpreadsheetOfCsv(DecodedPlainText(bytes, *encoding), info.completeBaseName())),
            false};
}

}  // namespace orbelin::office
