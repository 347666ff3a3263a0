#include "platform/imaging/rotate_bitmap32.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace orbelin::imaging {
namespace {

// A band of this many rows is read a column at a time: the column's pixels lie on 64 cache
// lines, which the next 15 columns read again from the first-level cache, and each column
// becomes 256 contiguous bytes of one new row.
constexpr int32_t kBandRows = 64;

}  // namespace

void TurnBandInto(const uint32_t* band, int32_t count, int32_t firstRow, Bitmap32& turned)
{
    const int32_t width = turned.Height();
    const auto stride = static_cast<std::size_t>(width);
    // Band row i is picture row firstRow + i and lands in new column H - 1 - firstRow - i: the
    // band's last row comes first in each new row.
    const uint32_t* const last = band + stride * static_cast<std::size_t>(count - 1);
    const int32_t firstColumn = turned.Width() - firstRow - count;
    for (int32_t x = 0; x < width; ++x) {
        uint32_t* out = turned.Row(x) + firstColumn;
        const uint32_t* column = last + x;
        for (int32_t i = 0; i < count; ++i)
            out[i] = column[-static_cast<std::ptrdiff_t>(stride) * i];
    }
}

void RotateBitmap90(Bitmap32& bitmap)
{
    Bitmap32 turned(bitmap.Height(), bitmap.Width());
    for (int32_t row = 0; row < bitmap.Height(); row += kBandRows)
        TurnBandInto(bitmap.Row(row), std::min(kBandRows, bitmap.Height() - row), row, turned);
    bitmap = std::move(turned);
}

}  // namespace orbelin::imaging
