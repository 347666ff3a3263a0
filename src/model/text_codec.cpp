// Byte-order marks; text without one goes to the installed converter (charset_conversion.h).
#include "model/text_codec.h"

#include "model/charset_conversion.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace orbelin::model {
namespace charset {

// Needs pos + 1 to be inside `bytes`. The casts to uint8_t matter: a negative char would
// sign-extend and its high bits would swamp the other byte. The bytes 20 AC give 0x20AC when
// bigEndian is true and 0xAC20 when it is false.
char16_t UnitAt(std::string_view bytes, size_t pos, bool bigEndian)
{
    const auto first = static_cast<uint8_t>(bytes[pos]);
    const auto second = static_cast<uint8_t>(bytes[pos + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Testing pos + 1 instead of size() - 1 keeps an empty input from wrapping round to a huge
    // limit.
    for (size_t pos = 0; pos + 1 < bytes.size(); pos += 2)
        units.push_back(UnitAt(bytes, pos, bigEndian));
    // A surrogate without its partner is no character.
    for (size_t i = 0; i < units.size(); ++i) {
        // Both halves of a valid pair are skipped together, so the low one is not taken for a lone
        // surrogate on the next turn.
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i])) {
            units[i] = kReplacement;
        }
    }
    return units;
}

// An unknown charset name gets the one encoding every charset shares.
std::u16string DecodeAscii(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<uint8_t>(byte);
        // One unit per byte, so positions are kept: 41 becomes 'A', E9 becomes U+FFFD.
        text.push_back(value < 0x80 ? value : kReplacement);
    }
    return text;
}

std::string EncodeAscii(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Stepping onto the low half makes the push below write a single '?' for the whole pair; a
        // lone surrogate also gives one.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        bytes.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
    }
    return bytes;
}

namespace {

// Borrowed, not owned: the object given to Install must outlive every later Decode and Encode. A
// second Install replaces the first.
const Conversion* installed = nullptr;

// A program that forgot to install the system's conversion would read a GBK hand-over as ASCII
// and print under wrong names without a word: say so loudly instead.
[[noreturn]] void NoConversionInstalled(const std::string& charset)
{
    throw std::logic_error("No text conversion is installed for the charset \"" + charset + "\".");
}

}  // namespace

void Install(const Conversion& conversion)
{
    installed = &conversion;
}

// An installed conversion gets every charset, UTF-8 included. Without one, UTF-8 names are handled
// by FromUtf8 and any other name throws std::logic_error.
std::u16string Decode(std::string_view bytes, const std::string& charset)
{
    if (installed != nullptr)
        return installed->Decode(bytes, charset);
    if (!IsUtf8Charset(charset))
        NoConversionInstalled(charset);
    return FromUtf8(bytes);
}

std::string Encode(std::u16string_view text, const std::string& charset)
{
    if (installed != nullptr)
        return installed->Encode(text, charset);
    if (!IsUtf8Charset(charset))
        NoConversionInstalled(charset);
    return ToUtf8(text);
}

}  // namespace charset

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark)
{
    // substr clamps to the available length, so input shorter than the mark compares unequal
    // instead of throwing.
    return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

bool IsUtf8Charset(const std::string& charset)
{
    // Case, '-' and '_' are ignored: "UTF-8", "utf_8" and "Utf8" all fold to "utf8".
    std::string folded;
    for (char c : charset) {
        if (c != '-' && c != '_')
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded == "utf8" || folded == "cp65001";
}

std::u16string DecodeText(std::string_view bytes, const std::string& ansiCharset)
{
    // A mark overrides `ansiCharset`, and these three branches never reach the installed
    // conversion.
    if (StartsWith(bytes, "\xEF\xBB\xBF"))
        return FromUtf8(bytes.substr(3));
    if (StartsWith(bytes, "\xFF\xFE"))
        return charset::DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF"))
        return charset::DecodeUtf16(bytes.substr(2), true);
    return charset::Decode(bytes, ansiCharset);
}

std::string EncodeText(std::u16string_view text, const std::string& ansiCharset)
{
    return charset::Encode(text, ansiCharset);
}

}  // namespace orbelin::model
