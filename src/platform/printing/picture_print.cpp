#include "platform/printing/picture_print.h"

#include "model/picture_geometry.h"
#include "platform/imaging/jpeg_picture.h"
#include "platform/imaging/rotate_bitmap32.h"

#include <span>

namespace orbelin::printing {
namespace {

void PrintPage(PrinterPort& printer, const std::function<void()>& draw, const std::function<void()>& processEvents)
{
    try {
        printer.BeginDoc();
        draw();
        processEvents();
        printer.EndDoc();
    } catch (...) {
        try {
            printer.Abort();
        } catch (...) {
            // The failure that made us abort is the one to report.
        }
        throw;
    }
}

// Where a page goes and whether it is turned, as for a JPEG picture.
struct Placed {
    bool turn = false;
    model::DeviceRect rect;
};

Placed Place(int32_t width, int32_t height, const model::DevicePage& page)
{
    const bool turn = model::ShouldTurn(width, height, page);
    return {turn, turn ? model::FitAndCentre(height, width, page) : model::FitAndCentre(width, height, page)};
}

imaging::Bitmap32 AsBitmap32(const imaging::RgbPicture& picture, bool turn)
{
    imaging::Bitmap32 bitmap(picture.width, picture.height);
    const uint8_t* in = picture.pixels.get();
    for (int32_t y = 0; y < picture.height; ++y) {
        uint32_t* row = bitmap.Row(y);
        for (int32_t x = 0; x < picture.width; ++x, in += 3)
            row[x] = imaging::Bitmap32::Pixel(in[0], in[1], in[2]);
    }
    if (turn)
        imaging::RotateBitmap90(bitmap);
    return bitmap;
}

}  // namespace

void PrintPicturePages(PrinterPort& printer, const std::function<void()>& processEvents,
                       const std::vector<imaging::RgbPicture>& pages, int32_t pageWidthMm, int32_t pageHeightMm)
{
    const Resolution resolution = printer.DeviceResolution();
    const model::DevicePage page =
        model::PageInDevicePixels(pageWidthMm, pageHeightMm, resolution.dpiX, resolution.dpiY);
    printer.SetTitle(kPictureJobTitle);
    PrintPage(
        printer,
        [&] {
            for (std::size_t index = 0; index < pages.size(); ++index) {
                if (index > 0)
                    printer.NewPage();
                const imaging::RgbPicture& picture = pages[index];
                const Placed placed = Place(picture.width, picture.height, page);
                if (printer.DrawsRgb())
                    printer.DrawRgb(placed.rect, placed.turn, picture);
                else
                    printer.StretchDraw(placed.rect, AsBitmap32(picture, placed.turn));
            }
        },
        processEvents);
}

void PrintPictureCopy(PrinterPort& printer, const std::function<void()>& processEvents, const std::u16string& path,
                      int32_t pageWidthMm, int32_t pageHeightMm)
{
    const Resolution resolution = printer.DeviceResolution();
    const model::DevicePage page =
        model::PageInDevicePixels(pageWidthMm, pageHeightMm, resolution.dpiX, resolution.dpiY);
    imaging::JpegPicture picture;
    picture.LoadFromFile(path);
    const bool turn = model::ShouldTurn(picture.Width(), picture.Height(), page);
    // Turned, the picture is as wide as it was tall.
    const model::DeviceRect rect = turn ? model::FitAndCentre(picture.Height(), picture.Width(), page)
                                        : model::FitAndCentre(picture.Width(), picture.Height(), page);
    const std::span<const uint8_t> jpeg = picture.JpegData();
    if (printer.DrawsJpeg()) {
        // The picture's own data goes to the printer, once it is known to decode whole.
        const imaging::JpegCheck check = imaging::CheckJpeg(jpeg.data(), jpeg.size());
        if (check.embeddable) {
            printer.SetTitle(kPictureJobTitle);
            PrintPage(
                printer, [&] { printer.DrawJpeg(rect, turn, jpeg, check); }, processEvents);
            return;
        }
    }
    // Otherwise its pixels, turned as they are decoded, so that they are held only once. A
    // picture to turn is decoded before the job; one that is not, as it is drawn.
    const auto decode = [&] { return imaging::DecodeJpeg32(jpeg.data(), jpeg.size(), turn); };
    imaging::Bitmap32 pixels;
    if (turn)
        pixels = decode();
    printer.SetTitle(kPictureJobTitle);
    PrintPage(
        printer,
        [&] {
            if (!turn)
                pixels = decode();
            printer.StretchDraw(rect, pixels);
        },
        processEvents);
}

}  // namespace orbelin::printing
