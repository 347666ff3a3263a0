#include "platform/printing/picture_print.h"

#include <QString>
#include <span>
#include <utility>

#include "model/picture_geometry.h"
#include "platform/imaging/jpeg_picture.h"
#include "platform/imaging/rotate_bitmap.h"

namespace orbelin::printing {
namespace {

void TurnQuarterClockwise(imaging::JpegPicture& picture)
{
    picture.DIBNeeded();
    // The pixels move out of the picture and back, so the turn holds the decoded picture and
    // the turned one, never a third copy.
    imaging::Bitmap24 bitmap = picture.TakeBitmap();
    imaging::RotateBitmap90(bitmap);
    picture.Assign(std::move(bitmap));
}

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

void PrintPictureCopy(PrinterPort& printer, ui::UiServices& ui, const std::function<void()>& processEvents,
                      const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm)
{
    try {
        const Resolution resolution = printer.DeviceResolution();
        const model::DevicePage page =
            model::PageInDevicePixels(pageWidthMm, pageHeightMm, resolution.dpiX, resolution.dpiY);
        imaging::JpegPicture picture;
        picture.LoadFromFile(path);
        const bool turn = model::ShouldTurn(picture.Width(), picture.Height(), page);
        if (printer.DrawsJpeg()) {
            // The picture's own data goes to the printer, once it is known to decode whole.
            const std::span<const uint8_t> jpeg = picture.JpegData();
            const imaging::JpegCheck check = imaging::CheckJpeg(jpeg.data(), jpeg.size());
            if (check.embeddable) {
                const model::DeviceRect rect = turn ? model::FitAndCentre(picture.Height(), picture.Width(), page)
                                                    : model::FitAndCentre(picture.Width(), picture.Height(), page);
                printer.SetTitle(kPictureJobTitle);
                PrintPage(printer, [&] { printer.DrawJpeg(rect, turn, jpeg, check); }, processEvents);
                return;
            }
        }
        if (turn)
            TurnQuarterClockwise(picture);
        const model::DeviceRect rect = model::FitAndCentre(picture.Width(), picture.Height(), page);
        printer.SetTitle(kPictureJobTitle);
        // A picture that was not turned is decoded here, once, as it is drawn.
        PrintPage(printer, [&] { printer.StretchDraw(rect, picture.Bitmap()); }, processEvents);
    } catch (...) {
        // Whatever failed, from a missing printer to a broken file, the user gets the one text.
        ui.ShowMessage(QString::fromStdU16String(kNoPrinterMessage));
    }
}

}  // namespace orbelin::printing
