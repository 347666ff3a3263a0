#include "app/program_services.h"

#include "platform/printing/default_printer_query.h"
#include "platform/printing/pdf_file_print.h"
#include "platform/printing/picture_file_print.h"
#include "platform/printing/picture_print.h"

#include <QCoreApplication>

namespace orbelin::app {

decltype(forms::FormServices::printPicture) PictureCopiesThrough(printing::PrinterPort& printer)
{
    return [&printer](const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm) {
        printing::PrintPictureCopy(
            printer, [] { QCoreApplication::processEvents(); }, path, pageWidthMm, pageHeightMm);
    };
}

decltype(forms::FormServices::printPictureFile) PictureFileCopiesThrough(printing::PrinterPort& printer)
{
    return [&printer](const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm) {
        printing::PrintPictureFileCopy(
            printer, [] { QCoreApplication::processEvents(); }, path, pageWidthMm, pageHeightMm);
    };
}

decltype(forms::FormServices::printPdf) PdfCopies()
{
    return [](const std::u16string& path) { printing::PrintPdfCopy(path, [] { QCoreApplication::processEvents(); }); };
}

decltype(forms::FormServices::defaultPrinter) DefaultPrinterQuery()
{
    // A scheduler that takes the connection and then says nothing is given this long.
    constexpr int kBoundMs = 4000;
    return [] { return printing::QueryDefaultPrinter(kBoundMs); };
}

}  // namespace orbelin::app
