// Byte-order marks, and iconv for everything that has none.
#include "model/text_codec.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>

#include <iconv.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace orbelin::model {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
// iconv's working form of our text: explicit little-endian, so no byte-order mark is produced.
constexpr const char* kUnitsCharset = "UTF-16LE";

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

}  // namespace orbelin::model
