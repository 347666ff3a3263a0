#include "platform/printing/picture_print.h"

#include "model/picture_geometry.h"
#include "platform/imaging/jpeg_picture.h"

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

}  // namespace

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
