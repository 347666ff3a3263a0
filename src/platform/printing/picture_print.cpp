#include "platform/printing/picture_print.h"

#include <QString>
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

void PrintPage(PrinterPort& printer, const imaging::JpegPicture& picture, const model::DeviceRect& rect,
               const std::function<void()>& processEvents)
{
    try {
        printer.BeginDoc();
        // A picture that was not turned is decoded here, once, as it is drawn.
        printer.StretchDraw(rect, picture.Bitmap());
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
        if (model::ShouldTurn(picture.Width(), picture.Height(), page))
            TurnQuarterClockwise(picture);
        const model::DeviceRect rect = model::FitAndCentre(picture.Width(), picture.Height(), page);
        printer.SetTitle(kPictureJobTitle);
        PrintPage(printer, picture, rect, processEvents);
    } catch (...) {
        // Whatever failed, from a missing printer to a broken file, the user gets the one text.
        ui.ShowMessage(QString::fromStdU16String(kNoPrinterMessage));
    }
}

}  // namespace orbelin::printing
