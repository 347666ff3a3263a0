#include "model/picture_geometry.h"

#include "model/errors.h"
#include "model/extended_precision.h"

#include <cmath>
#include <limits>
#include <string>

namespace orbelin::model {
namespace {

// The placement is computed in 80-bit extended precision with rounding after each operation:
// with a 53-bit double a drawn side can come out one device pixel different. Each entry point
// holds the x87 unit at that precision, whatever the process had set it to.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "needs the x87 80-bit long double");

// Inches per millimetre, times ten; the page side is divided by 10.0 afterwards.
constexpr Extended kTenthInchesPerMillimetre = 0.3937008L;

int32_t TruncateToInt32(Extended value, const char* what)
{
    const Extended truncated = std::trunc(value);
    if (!std::isfinite(truncated) || truncated < std::numeric_limits<int32_t>::min() ||
        truncated > std::numeric_limits<int32_t>::max())
        throw Error(std::string("The ") + what + " is out of range.");
    return static_cast<int32_t>(truncated);
}

int32_t HalfOfDifference(int32_t pageSide, int32_t drawnSide)
{
    // Signed and truncated toward zero: a picture wider than the page starts left of the origin.
    return static_cast<int32_t>((int64_t{pageSide} - drawnSide) / 2);
}

}  // namespace

DevicePage PageInDevicePixels(int32_t widthMm, int32_t heightMm, int32_t dpiX, int32_t dpiY)
{
    [[maybe_unused]] const ExtendedPrecision precision;  // nothing to do off Windows
    // Left to right, as written: millimetres, times the factor, times the resolution, over ten.
    const Extended width = Extended(widthMm) * kTenthInchesPerMillimetre * Extended(dpiX) / 10.0L;
    const Extended height = Extended(heightMm) * kTenthInchesPerMillimetre * Extended(dpiY) / 10.0L;
    return {TruncateToInt32(width, "page width"), TruncateToInt32(height, "page height")};
}

bool ShouldTurn(int32_t pictureWidth, int32_t pictureHeight, DevicePage page)
{
    return pictureHeight < pictureWidth && page.width < page.height;
}

DeviceRect FitAndCentre(int32_t pictureWidth, int32_t pictureHeight, DevicePage page)
{
    [[maybe_unused]] const ExtendedPrecision precision;  // nothing to do off Windows
    if (page.width == 0 || page.height == 0)
        throw Error("The page has a side of 0 device pixels.");
    const Extended ratioH = Extended(pictureHeight) / Extended(page.height);
    const Extended ratioW = Extended(pictureWidth) / Extended(page.width);
    const Extended scale = ratioH >= ratioW ? ratioH : ratioW;
    if (scale == 0)
        throw Error("The picture has no pixels.");
    const int32_t drawnWidth = TruncateToInt32(Extended(pictureWidth) / scale, "drawn width");
    const int32_t drawnHeight = TruncateToInt32(Extended(pictureHeight) / scale, "drawn height");

    DeviceRect rect;
    rect.Left = HalfOfDifference(page.width, drawnWidth);
    rect.Top = HalfOfDifference(page.height, drawnHeight);
    rect.Right = TruncateToInt32(Extended(rect.Left) + drawnWidth, "rectangle");
    rect.Bottom = TruncateToInt32(Extended(rect.Top) + drawnHeight, "rectangle");
    return rect;
}

PicturePlacement PlacePicture(int32_t pageWidthMm, int32_t pageHeightMm, int32_t dpiX, int32_t dpiY,
                              int32_t pictureWidth, int32_t pictureHeight)
{
    const DevicePage page = PageInDevicePixels(pageWidthMm, pageHeightMm, dpiX, dpiY);
    const bool turn = ShouldTurn(pictureWidth, pictureHeight, page);
    const DeviceRect rect =
        turn ? FitAndCentre(pictureHeight, pictureWidth, page) : FitAndCentre(pictureWidth, pictureHeight, page);
    return {page.width, page.height, turn, rect};
}

}  // namespace orbelin::model
