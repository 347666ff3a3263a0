#include "plain_text.h"

#include <QStringDecoder>

namespace orbelin::office {
namespace {

// Whether `bytes` decode without an error; a character cut at the end is not one.
bool DecodesAs(const QByteArray& bytes, const char* encoding)
{
    QStringDecoder decoder(encoding);
    if (!decoder.isValid())
        return false;
    // decode() is lazy: the text is made, and the error known, when it becomes a QString.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

std::optional<TextEncoding> PlainTextEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8WithMark;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16WithMark;
    if (DecodesAs(bytes, "UTF-8"))
        return TextEncoding::Utf8;
    if (DecodesAs(bytes, "GB18030"))
        return TextEncoding::Gb18030;
    return std::nullopt;
}

QString DecodedPlainText(const QByteArray& bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithMark:
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes.mid(3));
    case TextEncoding::Utf16WithMark:
        return QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE)
            .decode(bytes.mid(2));
    case TextEncoding::Utf8:
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    case TextEncoding::Gb18030:
        return QStringDecoder("GB18030").decode(bytes);
    }
    return {};
}

}  // namespace orbelin::office
