#include "platform/printing/pdf_placement.h"

#include "platform/printing/print_error.h"

namespace orbelin::printing {

PdfMatrix PlaceImage(const PdfPageFrame& frame, const model::DeviceRect& box, bool turned)
{
    if (frame.dpiX <= 0 || frame.dpiY <= 0)
        throw PrintError(ORBELIN_TRANSLATABLE(
                             "Error", "The printer reports no resolution. Check it in the system's printer settings."),
                         {}, kWholeReason);
    const double perPixelX = 72.0 / frame.dpiX, perPixelY = 72.0 / frame.dpiY;
    const double left = frame.originLeft + box.Left * perPixelX;
    const double right = frame.originLeft + box.Right * perPixelX;
    const double top = frame.paperHeight - (frame.originTop + box.Top * perPixelY);
    const double bottom = frame.paperHeight - (frame.originTop + box.Bottom * perPixelY);
    const double width = right - left, height = top - bottom;
    // The image's unit square has its first row at v = 1 and its left column at u = 0.
    if (!turned)
        return {width, 0, 0, height, left, bottom};
    // Turned: its bottom-left corner (0, 0) goes to the box's top left, its bottom-right corner
    // (1, 0) to the box's bottom left and its top-left corner (0, 1) to the box's top right.
    return {0, -height, width, 0, left, top};
}

}  // namespace orbelin::printing
