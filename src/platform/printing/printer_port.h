#pragma once
// What printing a picture needs from the system's default printer. Every failure throws.
#include "model/picture_geometry.h"
#include "platform/imaging/bitmap32.h"
#include "platform/imaging/jpeg_check.h"
#include "platform/imaging/rgb_picture.h"
#include "platform/printing/print_error.h"

#include <cstdint>
#include <span>
#include <string>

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
    virtual void StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture) = 0;
    // Whether the port can put a picture's own JPEG data on the page (DrawJpeg); one that
    // cannot is given decoded pixels (StretchDraw).
    virtual bool DrawsJpeg() const { return false; }
    // Puts the JPEG data, unchanged, into the rectangle as StretchDraw would put its pixels,
    // turned a quarter turn clockwise first (as RotateBitmap90 turns) when `turned`. `picture`
    // is what CheckJpeg found: embeddable. The bytes are not used after the call returns.
    virtual void DrawJpeg(const model::DeviceRect& rect, bool turned, std::span<const uint8_t> jpeg,
                          const imaging::JpegCheck& picture)
    {
        (void)rect, (void)turned, (void)jpeg, (void)picture;
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "This printer takes no JPEG data."), {}, kWholeReason);
    }
    // Whether the port can put decoded pixels on the page without loss (DrawRgb); one that
    // cannot is given them as StretchDraw's pixels.
    virtual bool DrawsRgb() const { return false; }
    // Puts the pixels, unchanged, into the rectangle as DrawJpeg puts JPEG data, turned the
    // same way when `turned`. The pixels are not used after the call returns.
    virtual void DrawRgb(const model::DeviceRect& rect, bool turned, const imaging::RgbPicture& picture)
    {
        (void)rect, (void)turned, (void)picture;
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "This printer takes no pixels as they are."), {}, kWholeReason);
    }
    // Ends the page and starts the job's next one.
    virtual void NewPage()
    {
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "This printer prints one page per job."), {}, kWholeReason);
    }
    // Ends the page and hands the job to the system.
    virtual void EndDoc() = 0;
    // Cancels the job in progress, if any; nothing of it is printed.
    virtual void Abort() = 0;
};

}  // namespace orbelin::printing
