#pragma once
// Plain text as the suites save it: UTF-8 or UTF-16 with their byte order marks, UTF-8 without
// one, or else GB18030 (the "ANSI" of Chinese Windows, which holds GBK and GB2312). LibreOffice
// reads the first three by itself; text in GB18030 it would read as the system's charset.
#include <QByteArray>
#include <QString>

#include <optional>

namespace orbelin::office {

enum class TextEncoding { Utf8WithMark, Utf16WithMark, Utf8, Gb18030 };

// The encoding of `bytes` (the start of a file or all of it); nothing when they are not valid
// in any of them. An incomplete character at the end of `bytes` counts as valid.
std::optional<TextEncoding> PlainTextEncoding(const QByteArray& bytes);

// `bytes` decoded in `encoding`, the byte order mark left out; what is not valid in it becomes
// replacement characters.
QString DecodedPlainText(const QByteArray& bytes, TextEncoding encoding);

}  // namespace orbelin::office
