#pragma once
// A line of a para file, of the setting file or a job's copies field that holds a number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace orbelin::model {

// Accepted: leading spaces (code 32 only), one optional sign, then decimal digits or hexadecimal
// digits introduced by "$", "x" or "0x" (either case). Anything else, or a value outside the
// signed 32-bit range (the sign applies to hexadecimal too), is refused.
std::optional<int32_t> TryParseIntegerLine(std::u16string_view text);

// Throws ConvertError "'<text>' is not a valid integer value".
int32_t ParseIntegerLine(std::u16string_view text);

}  // namespace orbelin::model
