#pragma once
// One copy of a picture file of the common formats other than JPEG (PNG, BMP, GIF, TIFF, WebP)
// on the default printer: decoded by the system's means (Qt's image readers on Linux), then
// printed as PrintPicturePages prints pages.
#include "platform/printing/printer_port.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orbelin::printing {

// One job: the picture's page, or every page of a TIFF. Throws an orbelin::Error whose text
// names the file and what to do when nothing can be printed (a file that cannot be read, is not
// of the format its name says, is damaged or too large), and PrintError for the printer's
// failures; a job already begun is cancelled first.
void PrintPictureFileCopy(PrinterPort& printer, const std::function<void()>& processEvents, const std::u16string& path,
                          int32_t pageWidthMm, int32_t pageHeightMm);

}  // namespace orbelin::printing
