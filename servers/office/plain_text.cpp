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

std::optional<QString> DecodedPlainText(const QByteArray& bytes)
{
    const std::optional<TextEncoding> encoding = PlainTextEncoding(bytes);
    if (!encoding)
        return std::nullopt;
    // The byte order mark tells the decoder and is left out.
    const char* name = *encoding == TextEncoding::Gb18030 ? "GB18030"
                       : *encoding == TextEncoding::Utf16WithMark
                           ? (bytes.startsWith("\xFF\xFE") ? "UTF-16LE" : "UTF-16BE")
                           : "UTF-8";
    const qsizetype mark = *encoding == TextEncoding::Utf8WithMark    ? 3
                           : *encoding == TextEncoding::Utf16WithMark ? 2
                                                                      : 0;
    QStringDecoder decoder(name);
    QString text = decoder.decode(bytes.mid(mark));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

}  // namespace orbelin::office
