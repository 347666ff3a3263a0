// Text without a byte-order mark on POSIX systems: iconv, and the locale's character set.
#include "model/charset_conversion.h"
#include "model/text_codec.h"
#include "platform/text/system_conversion.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace orbelin::model {
namespace charset {
namespace {

// iconv's working form of our text: explicit little-endian, so no byte-order mark is produced.
constexpr const char* kUnitsCharset = "UTF-16LE";

std::string ToLittleEndianBytes(std::u16string_view text)
{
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
    ~IconvConverter()
    {
        if (IsOpen())
            iconv_close(handle_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1)); }

    // Converts until `in` is used up (true) or up to a sequence it cannot convert (false, `in`
    // then starts with that sequence).
    bool Feed(std::string_view& in, std::string& out)
    {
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
    void Finish(std::string& out)
    {
        char buffer[64];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(handle_, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
    }

private:
    iconv_t handle_;
};

// The system's conversion, which each program installs (text::InstallSystemConversion).
class SystemConversion final : public Conversion {
public:
    std::u16string Decode(std::string_view bytes, const std::string& charset) const override;
    std::string Encode(std::u16string_view text, const std::string& charset) const override;
};

}  // namespace

std::u16string SystemConversion::Decode(std::string_view bytes, const std::string& charset) const
{
    IconvConverter converter(kUnitsCharset, charset.c_str());
    if (!converter.IsOpen())
        return DecodeAscii(bytes);
    std::string units;
    units.reserve(bytes.size() * 2);
    while (!converter.Feed(bytes, units)) {
        units.append("\xFD\xFF", 2);
        bytes.remove_prefix(1);
    }
    converter.Finish(units);
    return DecodeUtf16(units, false);
}

std::string SystemConversion::Encode(std::u16string_view text, const std::string& ansiCharset) const
{
    IconvConverter converter(ansiCharset.c_str(), kUnitsCharset);
    if (!converter.IsOpen())
        return EncodeAscii(text);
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

}  // namespace charset

std::string SystemAnsiCharset()
{
    // The C and POSIX locales name plain ASCII; files then read as UTF-8, of which ASCII is a part,
    // as Qt does for file names in those locales.
    const char* codeset = nl_langinfo(CODESET);
    const std::string name = codeset != nullptr ? codeset : "";
    return name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII" ? "UTF-8" : name;
}

}  // namespace orbelin::model

namespace orbelin::text {

void InstallSystemConversion()
{
    static const model::charset::SystemConversion conversion;
    model::charset::Install(conversion);
}

}  // namespace orbelin::text
