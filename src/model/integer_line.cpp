/*
 * Reads one line of text as a signed 32-bit number. Blanks, sign and base prefix are taken off the
 * front in that order, then the remaining digits are accumulated under a range check. The throwing
 * form wraps the optional one, so both accept the same text.
 */
#include "model/integer_line.h"

#include "model/errors.h"
#include "model/text_codec.h"

#include <algorithm>
#include <string>

namespace orbelin::model {
namespace {

int DigitValue(char16_t c, int base)
{
    // Starting at the base lets one comparison refuse both non-digits and digits too large: 'a'
    // gives 10, which fails in decimal and passes in hexadecimal.
    int value = base;
    if (c >= u'0' && c <= u'9') {
        value = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
        value = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        value = c - u'A' + 10;
    }
    return value < base ? value : -1;
}

// Length of the hexadecimal prefix at the start of `text`, 0 when there is none.
size_t HexPrefixLength(std::u16string_view text)
{
    if (text.starts_with(u'$') || text.starts_with(u'x') || text.starts_with(u'X'))
        return 1;
    if (text.starts_with(u"0x") || text.starts_with(u"0X"))
        return 2;
    return 0;
}

}  // namespace

std::optional<int32_t> TryParseIntegerLine(std::u16string_view text)
{
    // On an empty or all-blank line the search gives npos; the minimum turns that into the line's
    // length.
    text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
    bool negative = false;
    if (text.starts_with(u'+') || text.starts_with(u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    const size_t prefix = HexPrefixLength(text);
    const int base = prefix > 0 ? 16 : 10;
    text.remove_prefix(prefix);
    // Without this a bare "-" or "$" would skip the loop and count as 0.
    if (text.empty())
        return std::nullopt;

    // One past the largest magnitude: the negative limit.
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (char16_t c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        // Checking after each digit keeps the magnitude at 2^31 or less, so the next step cannot
        // overflow 64 bits.
        magnitude = magnitude * base + digit;
        if (magnitude > kLimit)
            return std::nullopt;
    }
    // "-2147483648" passes, "2147483648" does not.
    if (!negative && magnitude == kLimit)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t ParseIntegerLine(std::u16string_view text)
{
    if (const auto value = TryParseIntegerLine(text))
        return *value;
    throw ConvertError("'" + ToUtf8(text) + "' is not a valid integer value");
}

}  // namespace orbelin::model
