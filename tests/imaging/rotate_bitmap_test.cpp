#include "platform/imaging/rotate_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace orbelin::imaging {
namespace {

// Every pixel distinct in at least one byte for the sizes below; padding left at zero.
Bitmap24 Numbered(int32_t width, int32_t height)
{
    Bitmap24 bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = bitmap.Row(y) + x * 3;
            pixel[0] = static_cast<uint8_t>(x);
            pixel[1] = static_cast<uint8_t>(y);
            pixel[2] = static_cast<uint8_t>(x >> 8 | y >> 8 << 4);
        }
    return bitmap;
}

// The turn written straight from its definition: new (c, r) = old (r, H - 1 - c).
Bitmap24 TurnedByDefinition(const Bitmap24& old)
{
    Bitmap24 turned(old.Height(), old.Width());
    for (int32_t r = 0; r < turned.Height(); ++r)
        for (int32_t c = 0; c < turned.Width(); ++c)
            std::memcpy(turned.Row(r) + c * 3, old.Row(old.Height() - 1 - c) + r * 3, 3);
    return turned;
}

std::string Letters(const Bitmap24& bitmap)
{
    std::string text;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        for (int32_t x = 0; x < bitmap.Width(); ++x)
            text += static_cast<char>(bitmap.Row(y)[x * 3]);
        text += '/';
    }
    return text;
}

TEST(RotateBitmap90, TurnsAQuarterClockwise)
{
    // a b c        d a
    // d e f   ->   e b
    //              f c
    Bitmap24 bitmap(3, 2);
    const char* rows[] = {"abc", "def"};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            std::memset(bitmap.Row(y) + x * 3, rows[y][x], 3);
    RotateBitmap90(bitmap);
    EXPECT_EQ(Letters(bitmap), "da/eb/fc/");
}

struct Size {
    int32_t width, height;
};

void PrintTo(const Size& size, std::ostream* out)
{
    *out << size.width << "x" << size.height;
}

class RotateBitmap90Sizes : public ::testing::TestWithParam<Size> {};

TEST_P(RotateBitmap90Sizes, MatchesTheDefinitionByteForByteIncludingPadding)
{
    const auto [width, height] = GetParam();
    Bitmap24 bitmap = Numbered(width, height);
    const Bitmap24 expected = TurnedByDefinition(bitmap);

    RotateBitmap90(bitmap);
    ASSERT_EQ(bitmap.Width(), height);
    ASSERT_EQ(bitmap.Height(), width);
    ASSERT_EQ(bitmap.Stride(), expected.Stride());
    EXPECT_EQ(0, std::memcmp(bitmap.Bits(), expected.Bits(), expected.ByteCount()));
}

// Odd sizes for every row padding, and sizes on both sides of the tile edge.
INSTANTIATE_TEST_SUITE_P(Sizes, RotateBitmap90Sizes,
                         ::testing::Values(Size{1, 1}, Size{1, 5}, Size{5, 1}, Size{3, 2}, Size{7, 5}, Size{17, 33},
                                           Size{8, 9}, Size{64, 64}, Size{65, 130}, Size{130, 63}, Size{301, 2}),
                         [](const auto& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace orbelin::imaging
