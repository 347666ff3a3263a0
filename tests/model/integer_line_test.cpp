/*
 * Pins down which texts count as a 32-bit integer and what happens to the rest.
 * TryParseIntegerLine answers with the value or nullopt, while ParseIntegerLine gives the value or
 * throws a ConvertError that quotes the text.
 */
#include "model/integer_line.h"

#include "model/errors.h"
#include "model/text_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace orbelin::model {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(IntegerLineTest, AcceptsExactlyTheIntegerForms)
{
    // The accepted form is optional leading spaces, one optional sign, then decimal digits, or hex
    // digits after $, x or 0x, and nothing behind them. The sign counts before the range check:
    // -$80000000 is kMin, but $80000000 alone is 2147483648, one past kMax, and is refused instead
    // of wrapping to a negative number.
    const struct {
        std::u16string_view text;
        std::optional<int32_t> expected;
    } cases[] = {
        {u"12", 12},
        {u"  12", 12},
        {u"+5", 5},
        {u"-0", 0},
        {u"0", 0},
        {u"000000000000000000012", 12},
        {u"-0x1F", -31},
        {u"$ff", 255},
        {u"$Ff", 255},
        {u"X10", 16},
        {u"x10", 16},
        {u"0X7fffffff", kMax},
        {u" -$10", -16},
        {u"2147483647", kMax},
        {u"-2147483648", kMin},
        {u"-$80000000", kMin},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"$80000000", std::nullopt},
        {u"0xFFFFFFFF", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"12 ", std::nullopt},
        {u"", std::nullopt},
        {u"  ", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"0x", std::nullopt},
        {u"$", std::nullopt},
        {u"1 2", std::nullopt},
        {u"--1", std::nullopt},
        {u"+-1", std::nullopt},
        {u"- 1", std::nullopt},
        {u"$-1", std::nullopt},
        {u"00x1", std::nullopt},
        {u"0x1g", std::nullopt},
        {u"1a", std::nullopt},
        {u"\t1", std::nullopt},
        {u"\u00A01", std::nullopt},
        {u"１２", std::nullopt},
        {u"1.0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TryParseIntegerLine(c.text), c.expected) << '"' << ToUtf8(c.text) << '"';
}

TEST(IntegerLineTest, ErrorQuotesTheText)
{
    EXPECT_EQ(ParseIntegerLine(u" -7"), -7);
    try {
        // The trailing space stays inside the quotes: the message shows the text untrimmed.
        ParseIntegerLine(u"份 ");
        FAIL() << "no ConvertError";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "'份 ' is not a valid integer value");
    }
}

}  // namespace
}  // namespace orbelin::model
