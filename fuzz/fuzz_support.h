#pragma once
// What every fuzz target shares: a failed property aborts with its text, which libFuzzer
// reports as a crash together with the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orbelin::fuzz {

inline void Require(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// The bytes as little-endian UTF-16 code units, the form every line of the model is in; an odd
// last byte is dropped.
inline std::u16string UnitsOf(const uint8_t* data, std::size_t size)
{
    std::u16string units;
    units.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    return units;
}

}  // namespace orbelin::fuzz
