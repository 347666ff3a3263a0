#pragma once
// Text files of the temporary directory: bytes to UTF-16 and back, and the cut into lines.
#include <string>
#include <string_view>
#include <vector>

namespace orbelin::model {

// The character set of the user's locale (LC_CTYPE); files without a byte-order mark are in it.
std::string SystemAnsiCharset();
bool IsUtf8Charset(const std::string& charset);

// A leading byte-order mark (UTF-8, UTF-16LE, UTF-16BE, tested in that order) selects the
// encoding and is skipped; otherwise the bytes are in `ansiCharset`. Never throws: every
// undecodable byte or unit becomes U+FFFD, an odd trailing byte of UTF-16 is dropped.
std::u16string DecodeText(std::string_view bytes, const std::string& ansiCharset);

// Characters that `ansiCharset` cannot hold become '?'. No byte-order mark is written.
std::string EncodeText(std::u16string_view text, const std::string& ansiCharset);

// The text ends at its first NUL; a line ends at CR LF, a lone CR or a lone LF; a break at the
// very end adds no empty line. Lines are not trimmed.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Lone surrogates become U+FFFD in UTF-8; each invalid UTF-8 byte becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);

}  // namespace orbelin::model
