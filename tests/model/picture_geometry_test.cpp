#include "model/picture_geometry.h"

#include "model/errors.h"
#include "model/extended_precision.h"

#include <gtest/gtest.h>

namespace orbelin::model {
namespace {

struct PlacementCase {
    const char* name;
    int32_t pageWidthMm, pageHeightMm, dpiX, dpiY;
    int32_t pictureWidth, pictureHeight;
    PicturePlacement expected;
};

// Each row is a worked example of how pictures are placed; all of them hold only in 80-bit
// arithmetic (the truncation row comes out 1181 wide with doubles).
const PlacementCase kPlacements[] = {
    {"LandscapeTurnedOnA4", 210, 297, 600, 600, 4000, 3000, {4960, 7015, true, {0, 201, 4960, 6814}}},
    {"PortraitNeverTurnedOnLandscapePage", 297, 210, 600, 600, 3000, 4000, {7015, 4960, false, {1647, 0, 5367, 4960}}},
    {"LandscapeOnLandscapePageNotTurned", 297, 210, 600, 600, 4000, 3000, {7015, 4960, false, {201, 0, 6814, 4960}}},
    {"SquareNeverTurnedAndEnlarged", 210, 297, 600, 600, 1, 1, {4960, 7015, false, {0, 1027, 4960, 5987}}},
    {"TruncationLeavesDecidingSideOnePixelShort",
     100,
     150,
     300,
     300,
     800,
     600,
     {1181, 1771, true, {0, 98, 1180, 1672}}},
    {"EachSideItsOwnResolution", 210, 297, 600, 1200, 4000, 3000, {4960, 14031, true, {0, 3709, 4960, 10322}}},
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class PicturePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PicturePlacementTest, MatchesWorkedExample)
{
    const PlacementCase& c = GetParam();
    const PicturePlacement got =
        PlacePicture(c.pageWidthMm, c.pageHeightMm, c.dpiX, c.dpiY, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(got.pageWidth, c.expected.pageWidth);
    EXPECT_EQ(got.pageHeight, c.expected.pageHeight);
    EXPECT_EQ(got.turn, c.expected.turn);
    EXPECT_EQ(got.rect, c.expected.rect) << got.rect.Left << "," << got.rect.Top << "," << got.rect.Right << ","
                                         << got.rect.Bottom;
}

INSTANTIATE_TEST_SUITE_P(Examples, PicturePlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PageInDevicePixels, A4AtCommonResolutions)
{
    const DevicePage at300 = PageInDevicePixels(210, 297, 300, 300);
    EXPECT_EQ(at300.width, 2480);
    EXPECT_EQ(at300.height, 3507);
    const DevicePage at600 = PageInDevicePixels(210, 297, 600, 600);
    EXPECT_EQ(at600.width, 4960);
    EXPECT_EQ(at600.height, 7015);
}

TEST(ShouldTurn, BothComparisonsAreStrict)
{
    EXPECT_FALSE(ShouldTurn(100, 100, {10, 20}));  // square picture
    EXPECT_FALSE(ShouldTurn(100, 99, {20, 20}));   // square page
    EXPECT_TRUE(ShouldTurn(100, 99, {19, 20}));
}

TEST(FitAndCentre, NegativeHalvesTruncateTowardZero)
{
    // A negative page side (a negative size in the hand-over) gives an odd negative difference:
    // -5 / 2 is -2 here, where a floor would give -3.
    EXPECT_EQ(FitAndCentre(10, 10, {-4, 1}), (DeviceRect{-2, 0, -1, 1}));
}

TEST(FitAndCentre, PageSideOfZeroIsAnError)
{
    const DevicePage pages[] = {{0, 7015}, {4960, 0}, {0, 0}};
    for (const DevicePage& page : pages)
        EXPECT_THROW(FitAndCentre(4000, 3000, page), Error) << page.width << "x" << page.height;
    EXPECT_THROW(PlacePicture(0, 297, 600, 600, 4000, 3000), Error);
    EXPECT_THROW(PlacePicture(210, 297, 0, 600, 4000, 3000), Error);
}

TEST(PageInDevicePixels, SideBeyondIntegerRangeIsAnError)
{
    EXPECT_THROW(PageInDevicePixels(2'000'000'000, 297, 1200, 1200), Error);
}

#if defined(ORBELIN_X87_PRECISION_GUARD) && defined(__GNUC__)
unsigned short X87ControlWord()
{
    unsigned short word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void LoadX87ControlWord(unsigned short word)
{
    __asm__ volatile("fldcw %0" : : "m"(word));
}

// A DLL in the process may have left the x87 unit at 53-bit precision; the placement is the same,
// and the caller's setting is given back.
TEST(PicturePlacement, SameWhenTheProcessRunsAtDoublePrecision)
{
    const unsigned short before = X87ControlWord();
    const unsigned short doublePrecision = (before & ~0x0300) | 0x0200;
    LoadX87ControlWord(doublePrecision);
    const PicturePlacement got = PlacePicture(100, 150, 300, 300, 800, 600);
    const unsigned short after = X87ControlWord();
    LoadX87ControlWord(before);
    EXPECT_EQ(got.rect, (DeviceRect{0, 98, 1180, 1672}));
    EXPECT_EQ(after, doublePrecision);
}
#endif

}  // namespace
}  // namespace orbelin::model
