#pragma once
// One copy of one JPEG picture on the default printer, turned and scaled to the page.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/printing/printer_port.h"
#include "platform/ui/ui_services.h"

namespace orbelin::printing {

// The job title in the print queue, trailing blank included.
inline constexpr char16_t kPictureJobTitle[] = u"图片打印 ";
// What the user sees when anything goes wrong, whatever it was.
inline constexpr char16_t kNoPrinterMessage[] = u"没有打印机，请选择打印机！ ";

// Prints one page as one job on `printer`, the page being pageWidthMm x pageHeightMm. A
// picture wider than tall is turned a quarter turn clockwise on a page taller than wide. Any
// failure cancels the job, shows kNoPrinterMessage once and returns normally: it never throws.
// processEvents runs once between drawing and ending the job.
void PrintPictureCopy(PrinterPort& printer, ui::UiServices& ui, const std::function<void()>& processEvents,
                      const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm);

}  // namespace orbelin::printing
