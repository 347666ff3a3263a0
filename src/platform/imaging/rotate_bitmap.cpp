#include "platform/imaging/rotate_bitmap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

namespace orbelin::imaging {
namespace {

// A turn reads one bitmap along its columns, which on a large picture touches a new cache line
// and often a new page for every pixel. Working in square tiles keeps the rows of one tile of
// both bitmaps in the cache: 64 x 64 pixels are 12 KiB on each side.
constexpr int32_t kTile = 64;

void CopyPixel(uint8_t* to, const uint8_t* from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

uint64_t LoadPixel(const uint8_t* from)
{
    // Reads one byte past the pixel: callers make sure that byte is still in the bitmap.
    uint32_t word;
    std::memcpy(&word, from, sizeof word);
    return word & 0xFFFFFFu;
}

// New row r, columns [first, end): new pixel c comes from old row (H - 1 - c), column r.
void TurnRowPart(const Bitmap24& from, Bitmap24& to, int32_t r, int32_t first, int32_t end)
{
    const std::size_t stride = from.Stride();
    const uint8_t* const column = from.Bits() + std::size_t(r) * 3;
    const int32_t lastOldRow = from.Height() - 1;
    const auto oldPixel = [&](int32_t c) { return column + std::size_t(lastOldRow - c) * stride; };
    uint8_t* out = to.Row(r) + std::size_t(first) * 3;
    int32_t c = first;

    // Four pixels at a time as one 8-byte and one 4-byte store, where the word read for each
    // old pixel stays inside its row: everywhere but in the old right-most column.
    if constexpr (std::endian::native == std::endian::little) {
        if (r + 1 < from.Width()) {
            for (; c + 4 <= end; c += 4, out += 12) {
                const uint64_t p0 = LoadPixel(oldPixel(c)), p1 = LoadPixel(oldPixel(c + 1)),
                               p2 = LoadPixel(oldPixel(c + 2)), p3 = LoadPixel(oldPixel(c + 3));
                const uint64_t low = p0 | p1 << 24 | p2 << 48;
                const auto high = static_cast<uint32_t>(p2 >> 16 | p3 << 8);
                std::memcpy(out, &low, sizeof low);
                std::memcpy(out + 8, &high, sizeof high);
            }
        }
    }
    for (; c < end; ++c, out += 3)
        CopyPixel(out, oldPixel(c));
}

}  // namespace

void RotateBitmap90(Bitmap24& bitmap)
{
    const int32_t oldWidth = bitmap.Width();
    const int32_t oldHeight = bitmap.Height();
    Bitmap24 turned(oldHeight, oldWidth);
    for (int32_t row = 0; row < oldWidth; row += kTile) {
        const int32_t endRow = std::min(row + kTile, oldWidth);
        for (int32_t column = 0; column < oldHeight; column += kTile) {
            const int32_t endColumn = std::min(column + kTile, oldHeight);
            for (int32_t r = row; r < endRow; ++r)
                TurnRowPart(bitmap, turned, r, column, endColumn);
        }
    }
    bitmap = std::move(turned);
}

}  // namespace orbelin::imaging
