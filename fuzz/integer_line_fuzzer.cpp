// An integer line of a para file or the setting file, as UTF-16 code units, checked against
// the accepted forms worked out a second way, with the standard library's number parser.
#include "fuzz_support.h"
#include "model/errors.h"
#include "model/integer_line.h"
#include "model/text_codec.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace orbelin::fuzz {
namespace {

std::optional<int32_t> IntegerByRule(const std::u16string& units)
{
    std::string text;
    for (char16_t unit : units) {
        if (unit > 0x7F)
            return std::nullopt;  // every accepted character is ASCII
        text.push_back(static_cast<char>(unit));
    }
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos)
        return std::nullopt;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    int base = 10;
    if (text.compare(at, 1, "$") == 0 || text.compare(at, 1, "x") == 0 || text.compare(at, 1, "X") == 0) {
        base = 16, at += 1;
    } else if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
        base = 16, at += 2;
    }
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    if (first == last || *first == '-' || *first == '+')
        return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, base);
    if (error != std::errc() || end != last)
        return std::nullopt;
    const int64_t value = negative ? -static_cast<int64_t>(std::min<uint64_t>(magnitude, uint64_t{1} << 32))
                                   : static_cast<int64_t>(std::min<uint64_t>(magnitude, uint64_t{1} << 32));
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace
}  // namespace orbelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using fuzz::Require;
    const std::u16string line = fuzz::UnitsOf(data, size);

    const std::optional<int32_t> value = model::TryParseIntegerLine(line);
    Require(value == fuzz::IntegerByRule(line), "the accepted forms and the range");
    try {
        Require(model::ParseIntegerLine(line) == value, "the throwing form gives the same value");
    } catch (const ConvertError& error) {
        Require(!value, "only an invalid line throws");
        // what() ends at a NUL, which no line of a file holds: the text ends there.
        const std::string quoted = "'" + model::ToUtf8(line) + "' is not a valid integer value";
        Require(error.what() == quoted.substr(0, quoted.find('\0')), "the error quotes the line");
    }
    return 0;
}
