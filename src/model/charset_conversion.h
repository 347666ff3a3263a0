#pragma once
// The conversion of text that carries no byte-order mark, in the system's own way: iconv on
// POSIX systems, the code-page conversions on Windows (src/platform/text, one file per system;
// the build picks one), reached through an interface. Also the small pieces of UTF-16 handling
// that text_codec.cpp shares with them.
#include <cstddef>
#include <string>
#include <string_view>

namespace orbelin::model::charset {

inline constexpr char16_t kReplacement = u'\uFFFD';

inline bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The unit at `pos` (two bytes must be there).
char16_t UnitAt(std::string_view bytes, size_t pos, bool bigEndian);
// Lone surrogates become U+FFFD; an odd trailing byte is dropped.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian);
// An unknown charset name gets the one encoding every charset shares.
std::u16string DecodeAscii(std::string_view bytes);
std::string EncodeAscii(std::u16string_view text);

// The system's converter, behind this interface so that the model links nothing below it:
// src/platform/text implements it for each system, and each program installs it as it starts
// (text::InstallSystemConversion). An unknown charset reads and writes as ASCII.
class Conversion {
public:
    virtual ~Conversion() = default;
    virtual std::u16string Decode(std::string_view bytes, const std::string& charset) const = 0;
    virtual std::string Encode(std::u16string_view text, const std::string& charset) const = 0;
};

// The conversion that Decode and Encode use from now on; it must live as long as the process.
void Install(const Conversion& conversion);

// By the installed conversion; until one is installed, UTF-8 is read and written as such and
// any other charset throws std::logic_error (a program that forgot to install its conversion).
std::u16string Decode(std::string_view bytes, const std::string& charset);
std::string Encode(std::u16string_view text, const std::string& charset);

}  // namespace orbelin::model::charset
