#pragma once
// One copy of one JPEG picture on the default printer, turned and scaled to the page.
#include "platform/imaging/rgb_picture.h"
#include "platform/printing/printer_port.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orbelin::printing {

// The job title in the print queue, trailing blank included.
inline constexpr char16_t kPictureJobTitle[] = u"图片打印 ";
// Prints one page as one job on `printer`, the page being pageWidthMm x pageHeightMm. A
// picture wider than tall is turned a quarter turn clockwise on a page taller than wide.
// processEvents runs once between drawing and ending the job. Any failure (no default printer,
// a file that is missing or no whole JPEG, a refused job) cancels the job, so nothing of it is
// printed, and is thrown: PrintError, model::FileOpenError or imaging::JpegError.
void PrintPictureCopy(PrinterPort& printer, const std::function<void()>& processEvents, const std::u16string& path,
                      int32_t pageWidthMm, int32_t pageHeightMm);

// Prints decoded pages as one job on `printer`, one printed page each, every page turned,
// fitted and centred as PrintPictureCopy does a JPEG picture. A port that takes pixels as they
// are gets them so; another gets them as StretchDraw's, turned first. Any failure cancels the
// job and is thrown.
void PrintPicturePages(PrinterPort& printer, const std::function<void()>& processEvents,
                       const std::vector<imaging::RgbPicture>& pages, int32_t pageWidthMm, int32_t pageHeightMm);

}  // namespace orbelin::printing
