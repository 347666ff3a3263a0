// Byte-order marks, and for everything that has none iconv (Linux) or the code-page
// conversions of Windows.
#include "model/text_codec.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#endif

namespace orbelin::model {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char16_t UnitAt(std::string_view bytes, size_t pos, bool bigEndian) {
    const auto first = static_cast<uint8_t>(bytes[pos]);
    const auto second = static_cast<uint8_t>(bytes[pos + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t pos = 0; pos + 1 < bytes.size(); pos += 2) units.push_back(UnitAt(bytes, pos, bigEndian));
    // A surrogate without its partner is no character.
    for (size_t i = 0; i < units.size(); ++i) {
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i])) {
            units[i] = kReplacement;
        }
    }
    return units;
}

// An unknown charset name gets the one encoding every charset shares.
std::u16string DecodeAscii(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<uint8_t>(byte);
        text.push_back(value < 0x80 ? value : kReplacement);
    }
    return text;
}

std::string EncodeAscii(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
        bytes.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
    }
    return bytes;
}

#ifdef _WIN32
// Windows names its code pages by number: "CP936" is what SystemAnsiCharset gives. The few
// iconv names that files written on Linux carry map to their code pages as well.
std::optional<UINT> CodePageOf(const std::string& charset) {
    std::string folded;
    for (char c : charset) {
        if (c != '-' && c != '_') folded.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    static const struct {
        const char* name;
        UINT codePage;
    } kAliases[] = {{"GB18030", 54936}, {"GBK", 936},      {"BIG5", 950},       {"ISO88591", 28591},
                    {"LATIN1", 28591},  {"ASCII", 20127}, {"USASCII", 20127}, {"ANSIX3.41968", 20127}};
    std::optional<UINT> codePage;
    for (const auto& alias : kAliases) {
        if (folded == alias.name) codePage = alias.codePage;
    }
    // Wine has no GB18030 code page; its two-byte part is GBK, which every Chinese ANSI file uses.
    if (codePage == 54936u && !IsValidCodePage(54936)) codePage = 936;
    for (std::string_view prefix : {"CP", "WINDOWS"}) {
        const std::string_view digits = std::string_view(folded).substr(std::min(prefix.size(), folded.size()));
        if (folded.starts_with(prefix) && !digits.empty() && digits.size() <= 5 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            codePage = static_cast<UINT>(std::stoul(std::string(digits)));
    }
    if (codePage && IsValidCodePage(*codePage)) return codePage;
    return std::nullopt;
}

const wchar_t* WideUnits(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }

// How a strict conversion went: done, or a character (or byte sequence) that the code page
// lacks, or a code page that cannot convert strictly at all (ISO-2022 and the like).
enum class Strict { Done, Lacking, Unsupported };

Strict FailureOfLastCall() {
    const DWORD error = GetLastError();
    return error == ERROR_INVALID_FLAGS || error == ERROR_INVALID_PARAMETER ? Strict::Unsupported : Strict::Lacking;
}

Strict ConvertStrictly(std::string_view bytes, UINT codePage, std::u16string& text) {
    if (bytes.size() > INT_MAX) return Strict::Lacking;
    const int length = static_cast<int>(bytes.size());
    const int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (count <= 0) return FailureOfLastCall();
    text.resize(static_cast<size_t>(count));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()),
                        count);
    return Strict::Done;
}

std::u16string DecodeCodePage(std::string_view bytes, UINT codePage) {
    std::u16string text;
    if (bytes.empty()) return text;
    const Strict whole = ConvertStrictly(bytes, codePage, text);
    if (whole == Strict::Done) return text;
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
Strict AppendStrictly(std::u16string_view text, UINT codePage, std::string& bytes) {
    if (text.size() > INT_MAX) return Strict::Lacking;
    BOOL usedDefault = FALSE;
    const int length = static_cast<int>(text.size());
    const int count =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, WideUnits(text), length, nullptr, 0, nullptr, &usedDefault);
    if (count <= 0) return FailureOfLastCall();
    if (usedDefault) return Strict::Lacking;
    const size_t start = bytes.size();
    bytes.resize(start + static_cast<size_t>(count));
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, WideUnits(text), length, bytes.data() + start, count, nullptr,
                        nullptr);
    return Strict::Done;
}

std::string EncodeCodePage(std::u16string_view text, UINT codePage) {
    std::string bytes;
    if (text.empty()) return bytes;
    const Strict whole = AppendStrictly(text, codePage, bytes);
    if (whole == Strict::Done) return bytes;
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
        if (lone || AppendStrictly(text.substr(i, pair ? 2 : 1), codePage, bytes) != Strict::Done) bytes.push_back('?');
        if (pair) ++i;
    }
    return bytes;
}

std::u16string DecodeCharset(std::string_view bytes, const std::string& charset) {
    if (IsUtf8Charset(charset)) return FromUtf8(bytes);
    const std::optional<UINT> codePage = CodePageOf(charset);
    return codePage ? DecodeCodePage(bytes, *codePage) : DecodeAscii(bytes);
}

std::string EncodeCharset(std::u16string_view text, const std::string& charset) {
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
#else
// iconv's working form of our text: explicit little-endian, so no byte-order mark is produced.
constexpr const char* kUnitsCharset = "UTF-16LE";

std::string ToLittleEndianBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (IsOpen()) iconv_close(handle_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1)); }

    // Converts until `in` is used up (true) or up to a sequence it cannot convert (false, `in`
    // then starts with that sequence).
    bool Feed(std::string_view& in, std::string& out) {
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        bool complete = true;
        while (inLeft > 0) {
            char buffer[4096];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (result == static_cast<size_t>(-1) && error != E2BIG) {
                complete = false;
                break;
            }
        }
        in.remove_prefix(in.size() - inLeft);
        return complete;
    }

    // Returns a stateful encoding to its initial shift state.
    void Finish(std::string& out) {
        char buffer[64];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
    }

private:
    iconv_t handle_;
};

std::u16string DecodeCharset(std::string_view bytes, const std::string& charset) {
    IconvConverter converter(kUnitsCharset, charset.c_str());
    if (!converter.IsOpen()) return DecodeAscii(bytes);
    std::string units;
    units.reserve(bytes.size() * 2);
    while (!converter.Feed(bytes, units)) {
        units.append("\xFD\xFF", 2);
        bytes.remove_prefix(1);
    }
    converter.Finish(units);
    return DecodeUtf16(units, false);
}

std::string EncodeCharset(std::u16string_view text, const std::string& ansiCharset) {
    IconvConverter converter(ansiCharset.c_str(), kUnitsCharset);
    if (!converter.IsOpen()) return EncodeAscii(text);
    const std::string units = ToLittleEndianBytes(text);
    std::string_view pending = units;
    std::string bytes;
    bytes.reserve(text.size());
    while (!converter.Feed(pending, bytes)) {
        const bool pair = pending.size() >= 4 && IsHighSurrogate(UnitAt(pending, 0, false)) &&
                          IsLowSurrogate(UnitAt(pending, 2, false));
        pending.remove_prefix(std::min<size_t>(pair ? 4 : 2, pending.size()));
        // Through the converter, so that a shift state is honoured.
        std::string_view question("?\0", 2);
        converter.Feed(question, bytes);
    }
    converter.Finish(bytes);
    return bytes;
}
#endif

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

std::string SystemAnsiCharset() {
#ifdef _WIN32
    return "CP" + std::to_string(GetACP());
#else
    // The C and POSIX locales name plain ASCII; files then read as UTF-8, of which ASCII is a part,
    // as Qt does for file names in those locales.
    const char* codeset = nl_langinfo(CODESET);
    const std::string name = codeset != nullptr ? codeset : "";
    return name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII" ? "UTF-8" : name;
#endif
}

bool IsUtf8Charset(const std::string& charset) {
    std::string folded;
    for (char c : charset) {
        if (c != '-' && c != '_') folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded == "utf8" || folded == "cp65001";
}

std::u16string DecodeText(std::string_view bytes, const std::string& ansiCharset) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
    if (StartsWith(bytes, "\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
    return DecodeCharset(bytes, ansiCharset);
}

std::string EncodeText(std::u16string_view text, const std::string& ansiCharset) {
    return EncodeCharset(text, ansiCharset);
}

}  // namespace orbelin::model
