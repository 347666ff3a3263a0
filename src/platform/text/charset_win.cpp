// Text without a byte-order mark on Windows: the system's code-page conversions.
#include "model/charset_conversion.h"
#include "model/text_codec.h"
#include "platform/text/system_conversion.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

namespace orbelin::model {
namespace charset {
namespace {

// Windows names its code pages by number: "CP936" is what SystemAnsiCharset gives. The few
// iconv names that files written on Linux carry map to their code pages as well.
std::optional<UINT> CodePageOf(const std::string& charset)
{
    std::string folded;
    for (char c : charset) {
        if (c != '-' && c != '_')
            folded.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    static const struct {
        const char* name;
        UINT codePage;
    } kAliases[] = {{"GB18030", 54936}, {"GBK", 936},     {"BIG5", 950},      {"ISO88591", 28591},
                    {"LATIN1", 28591},  {"ASCII", 20127}, {"USASCII", 20127}, {"ANSIX3.41968", 20127}};
    std::optional<UINT> codePage;
    for (const auto& alias : kAliases) {
        if (folded == alias.name)
            codePage = alias.codePage;
    }
    // Wine has no GB18030 code page; its two-byte part is GBK, which every Chinese ANSI file uses.
    if (codePage == 54936u && !IsValidCodePage(54936))
        codePage = 936;
    for (std::string_view prefix : {"CP", "WINDOWS"}) {
        const std::string_view digits = std::string_view(folded).substr(std::min(prefix.size(), folded.size()));
        if (folded.starts_with(prefix) && !digits.empty() && digits.size() <= 5 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            codePage = static_cast<UINT>(std::stoul(std::string(digits)));
    }
    if (codePage && IsValidCodePage(*codePage))
        return codePage;
    return std::nullopt;
}

const wchar_t* WideUnits(std::u16string_view text)
{
    return reinterpret_cast<const wchar_t*>(text.data());
}

// How a strict conversion went: done, or a character (or byte sequence) that the code page
// lacks, or a code page that cannot convert strictly at all (ISO-2022 and the like).
enum class Strict { Done, Lacking, Unsupported };

Strict FailureOfLastCall()
{
    const DWORD error = GetLastError();
    return error == ERROR_INVALID_FLAGS || error == ERROR_INVALID_PARAMETER ? Strict::Unsupported : Strict::Lacking;
}

Strict ConvertStrictly(std::string_view bytes, UINT codePage, std::u16string& text)
{
    if (bytes.size() > INT_MAX)
        return Strict::Lacking;
    const int length = static_cast<int>(bytes.size());
    const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (count <= 0)
        return FailureOfLastCall();
    text.resize(static_cast<size_t>(count));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()),
                        count);
    return Strict::Done;
}

std::u16string DecodeCodePage(std::string_view bytes, UINT codePage)
{
    std::u16string text;
    if (bytes.empty())
        return text;
    const Strict whole = ConvertStrictly(bytes, codePage, text);
    if (whole == Strict::Done)
        return text;
    if (whole == Strict::Unsupported) {
        // The code page's own substitutes, then.
        const int count = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
        text.resize(static_cast<size_t>(std::max(count, 0)));
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                            reinterpret_cast<wchar_t*>(text.data()), count);
        return text;
    }
    // Character by character, so that each byte that starts no character becomes one U+FFFD, as
    // iconv gives on Linux. The shortest sequence that converts is one character.
    text.clear();
    text.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        std::u16string character;
        size_t length = 1;
        while (length <= std::min<size_t>(4, bytes.size() - pos) &&
               ConvertStrictly(bytes.substr(pos, length), codePage, character) != Strict::Done)
            ++length;
        if (character.empty()) {
            text.push_back(kReplacement);
            ++pos;
        } else {
            text += character;
            pos += length;
        }
    }
    return text;
}

// Appends the code page's bytes for `text` when it holds every character. No best-fit
// substitutes ("e" for "é"): a wrong letter is worse than a visible "?", which Linux gives too.
Strict AppendStrictly(std::u16string_view text, UINT codePage, std::string& bytes)
{
    if (text.size() > INT_MAX)
        return Strict::Lacking;
    BOOL usedDefault = FALSE;
    const int length = static_cast<int>(text.size());
    const int count =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, WideUnits(text), length, nullptr, 0, nullptr, &usedDefault);
    if (count <= 0)
        return FailureOfLastCall();
    if (usedDefault)
        return Strict::Lacking;
    const size_t start = bytes.size();
    bytes.resize(start + static_cast<size_t>(count));
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, WideUnits(text), length, bytes.data() + start, count, nullptr,
                        nullptr);
    return Strict::Done;
}

std::string EncodeCodePage(std::u16string_view text, UINT codePage)
{
    std::string bytes;
    if (text.empty())
        return bytes;
    const Strict whole = AppendStrictly(text, codePage, bytes);
    if (whole == Strict::Done)
        return bytes;
    if (whole == Strict::Unsupported) {
        // The code page's own substitutes, then.
        const int count = WideCharToMultiByte(codePage, 0, WideUnits(text), static_cast<int>(text.size()), nullptr, 0,
                                              nullptr, nullptr);
        bytes.resize(static_cast<size_t>(std::max(count, 0)));
        WideCharToMultiByte(codePage, 0, WideUnits(text), static_cast<int>(text.size()), bytes.data(), count, nullptr,
                            nullptr);
        return bytes;
    }
    // Character by character: one "?" for each that the code page lacks, a lone surrogate included.
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool pair = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
        const bool lone = !pair && (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]));
        if (lone || AppendStrictly(text.substr(i, pair ? 2 : 1), codePage, bytes) != Strict::Done)
            bytes.push_back('?');
        if (pair)
            ++i;
    }
    return bytes;
}

// The system's conversion, which each program installs (text::InstallSystemConversion).
class SystemConversion final : public Conversion {
public:
    std::u16string Decode(std::string_view bytes, const std::string& charset) const override;
    std::string Encode(std::u16string_view text, const std::string& charset) const override;
};

}  // namespace

std::u16string SystemConversion::Decode(std::string_view bytes, const std::string& charset) const
{
    if (IsUtf8Charset(charset))
        return FromUtf8(bytes);
    const std::optional<UINT> codePage = CodePageOf(charset);
    return codePage ? DecodeCodePage(bytes, *codePage) : DecodeAscii(bytes);
}

std::string SystemConversion::Encode(std::u16string_view text, const std::string& charset) const
{
    if (IsUtf8Charset(charset)) {
        // A lone surrogate is no character: "?" as for any other charset, not ToUtf8's U+FFFD.
        std::u16string characters(text);
        for (size_t i = 0; i < characters.size(); ++i) {
            if (IsHighSurrogate(characters[i]) && i + 1 < characters.size() && IsLowSurrogate(characters[i + 1]))
                ++i;
            else if (IsHighSurrogate(characters[i]) || IsLowSurrogate(characters[i]))
                characters[i] = u'?';
        }
        return ToUtf8(characters);
    }
    const std::optional<UINT> codePage = CodePageOf(charset);
    return codePage ? EncodeCodePage(text, *codePage) : EncodeAscii(text);
}

}  // namespace charset

std::string SystemAnsiCharset()
{
    return "CP" + std::to_string(GetACP());
}

}  // namespace orbelin::model

namespace orbelin::text {

void InstallSystemConversion()
{
    static const model::charset::SystemConversion conversion;
    model::charset::Install(conversion);
}

}  // namespace orbelin::text
