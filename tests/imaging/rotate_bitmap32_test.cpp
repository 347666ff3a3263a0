#include "platform/imaging/rotate_bitmap32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace orbelin::imaging {
namespace {

// Every pixel distinct for the sizes below.
Bitmap32 Numbered(int32_t width, int32_t height)
{
    Bitmap32 bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.Row(y)[x] = uint32_t(y) << 16 | uint32_t(x);
    return bitmap;
}

// The turn written straight from its definition: new (c, r) = old (r, H - 1 - c).
Bitmap32 TurnedByDefinition(const Bitmap32& old)
{
    Bitmap32 turned(old.Height(), old.Width());
    for (int32_t r = 0; r < turned.Height(); ++r)
        for (int32_t c = 0; c < turned.Width(); ++c)
            turned.Row(r)[c] = old.Row(old.Height() - 1 - c)[r];
    return turned;
}

struct Size {
    int32_t width, height;
};

void PrintTo(const Size& size, std::ostream* out)
{
    *out << size.width << "x" << size.height;
}

class RotateBitmap32Sizes : public ::testing::TestWithParam<Size> {};

TEST_P(RotateBitmap32Sizes, MatchesTheDefinitionPixelForPixel)
{
    const auto [width, height] = GetParam();
    Bitmap32 bitmap = Numbered(width, height);
    const Bitmap32 expected = TurnedByDefinition(bitmap);

    RotateBitmap90(bitmap);
    ASSERT_EQ(bitmap.Width(), height);
    ASSERT_EQ(bitmap.Height(), width);
    EXPECT_EQ(0, std::memcmp(bitmap.Bits(), expected.Bits(), expected.ByteCount()));
}

// Single rows and columns, odd sizes, and heights on both sides of the band edge (64 rows).
INSTANTIATE_TEST_SUITE_P(Sizes, RotateBitmap32Sizes,
                         ::testing::Values(Size{1, 1}, Size{1, 5}, Size{5, 1}, Size{1, 130}, Size{130, 1}, Size{3, 2},
                                           Size{7, 5}, Size{17, 33}, Size{64, 64}, Size{65, 130}, Size{130, 63},
                                           Size{129, 65}, Size{301, 2}, Size{2, 301}),
                         [](const auto& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace orbelin::imaging
