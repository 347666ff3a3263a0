#include "plain_text_copy.h"

#include "csv_sheet.h"
#include "plain_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace orbelin::office {
namespace {

int Written(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.error() == QFileDevice::ResizeError || file.error() == QFileDevice::WriteError ? ENOSPC : EIO;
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
    const std::optional<TextEncoding> encoding = PlainTextEncoding(bytes);
    if (!csv) {
        if (encoding != TextEncoding::Gb18030)
            return {copy, 0, false};  // LibreOffice reads it as it is
        const std::optional<QString> text = DecodedPlainText(bytes);
        return {copy, text ? Written(copy, "\xEF\xBB\xBF" + text->toUtf8()) : 0, false};
    }
    // Judged readable from its start; a later part that is no text in the encoding is read with
    // replacement characters rather than refused.
    const std::optional<QString> text = DecodedPlainText(bytes);
    const QString sheet = info.dir().filePath(info.completeBaseName() + QStringLiteral(".fods"));
    const QByteArray spreadsheet =
        FlatSpreadsheetOfCsv(text ? *text : QString::fromUtf8(bytes), info.completeBaseName());
    return {sheet, Written(sheet, spreadsheet), false};
}

}  // namespace orbelin::office
