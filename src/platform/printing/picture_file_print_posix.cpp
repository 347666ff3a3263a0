#include "platform/printing/picture_file_print.h"

#include "platform/imaging/qt_picture_decoder.h"
#include "platform/printing/picture_print.h"

#include <filesystem>

namespace orbelin::printing {

void PrintPictureFileCopy(PrinterPort& printer, const std::function<void()>& processEvents, const std::u16string& path,
                          int32_t pageWidthMm, int32_t pageHeightMm)
{
    // The default printer first, so that without one nothing is decoded in vain.
    printer.DeviceResolution();
    const std::filesystem::path file(path);
    const std::vector<imaging::RgbPicture> pages = imaging::DecodePictureFile(file, imaging::PictureFormatOfName(file));
    PrintPicturePages(printer, processEvents, pages, pageWidthMm, pageHeightMm);
}

}  // namespace orbelin::printing
