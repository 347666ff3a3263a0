#pragma once
// What printing a picture needs from the system's default printer. Every failure throws.
#include <cstdint>
#include <string>

#include "model/picture_geometry.h"
#include "platform/imaging/bitmap24.h"

namespace orbelin::printing {

struct Resolution {
    int32_t dpiX = 0;
    int32_t dpiY = 0;
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // The default printer's device pixels per inch, horizontally and vertically. Throws when
    // the system has no default printer.
    virtual Resolution DeviceResolution() = 0;
    // The document name under which the next job is listed in the print queue.
    virtual void SetTitle(const std::u16string& title) = 0;
    // Starts a job and its first page.
    virtual void BeginDoc() = 0;
    // Draws the pixels scaled to fill the rectangle, in device pixels from the corner of the
    // page's printable area.
    virtual void StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap24& picture) = 0;
    // Ends the page and hands the job to the system.
    virtual void EndDoc() = 0;
    // Cancels the job in progress, if any; nothing of it is printed.
    virtual void Abort() = 0;
};

}  // namespace orbelin::printing
