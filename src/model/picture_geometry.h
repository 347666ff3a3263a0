#pragma once
// Where a picture lands on a printer page: the page in device pixels, whether the picture is
// turned a quarter turn, and the rectangle it is stretched into. All sizes are device pixels of
// the printer, measured from the origin of its canvas.
#include <cstdint>

namespace orbelin::model {

struct DevicePage {
    int32_t width = 0;
    int32_t height = 0;
};

struct DeviceRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

struct PicturePlacement {
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    bool turn = false;
    DeviceRect rect;
};

// The page size in millimetres at the printer's resolution, each side with its own resolution.
// Throws orbelin::Error when a side does not fit a 32-bit integer.
DevicePage PageInDevicePixels(int32_t widthMm, int32_t heightMm, int32_t dpiX, int32_t dpiY);

// A picture wider than tall is turned only on a page that is taller than wide, in device pixels.
bool ShouldTurn(int32_t pictureWidth, int32_t pictureHeight, DevicePage page);

// Scales the picture (already turned, if it is to be) until it fills the page in one direction,
// keeping its proportions, and centres it. Throws orbelin::Error for a page side of 0.
DeviceRect FitAndCentre(int32_t pictureWidth, int32_t pictureHeight, DevicePage page);

// The three steps together, for a picture of the given size as it is stored.
PicturePlacement PlacePicture(int32_t pageWidthMm, int32_t pageHeightMm, int32_t dpiX, int32_t dpiY,
                              int32_t pictureWidth, int32_t pictureHeight);

}  // namespace orbelin::model
