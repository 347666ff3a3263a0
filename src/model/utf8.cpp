// UTF-8 <-> UTF-16 by hand: needed for error texts and paths even where no iconv exists.
#include "model/text_codec.h"

#include <cstdint>

namespace orbelin::model {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes one to four bytes, six bits in each byte after the first. U+20AC takes the three-byte
// branch: E0|2, 80|02, 80|2C, giving E2 82 AC. Surrogates are not checked here; ToUtf8 replaces
// them beforehand.
void AppendUtf8(std::string& out, char32_t code)
{
    auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        // The offset leaves 20 bits, ten for each half: U+1F600 becomes 0xF600, which splits into
        // 0x3D and 0x200, giving D83D DE00.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

// Decodes one well-formed sequence at `pos` (no overlong forms, no surrogates, at most
// U+10FFFF); returns its length, or 0 when the byte at `pos` starts none.
size_t DecodeUtf8Sequence(std::string_view bytes, size_t pos, char32_t& code)
{
    const auto lead = static_cast<uint8_t>(bytes[pos]);
    size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // C0 and C1 are left out of the lead range because they could only start overlong forms of
        // ASCII.
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // The caller keeps pos below size(), so the subtraction cannot wrap. A sequence cut off by the
    // end of the input counts as invalid.
    if (bytes.size() - pos < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // For E2 82 AC the value grows from 2 to 0x82 to 0x20AC. `code` is also changed on paths
        // that return 0, so it means something only with a nonzero length.
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0, below 0x800; ED A0 80 gives
    // the surrogate D800; F4 90 80 80 gives 0x110000.
    if (code < minimum || code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code))
        return 0;
    return length;
}

}  // namespace

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view bytes)
{
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and a four-byte sequence yields
    // two.
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        char32_t code = 0;
        const size_t length = DecodeUtf8Sequence(bytes, pos, code);
        if (length == 0) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so decoding resumes at the very next one: a truncated E2
            // 82 gives two U+FFFD, while E2 41 gives U+FFFD and 'A'.
            ++pos;
        } else {
            AppendUtf16(out, code);
            pos += length;
        }
    }
    return out;
}

}  // namespace orbelin::model
