#pragma once
// One picture copy as the main window prints it: a copy that throws is reported once in the
// message boxes and goes no further. The window's own text is checked by its tests; here the
// failure shows as kCopyFailed.
#include "fakes/fake_ui.h"
#include "platform/printing/picture_print.h"

#include <QString>

#include <functional>
#include <string>

namespace orbelin::testing {

inline const QString kCopyFailed = QStringLiteral("the copy failed");

inline void PrintReportedCopy(printing::PrinterPort& printer, FakeUi& ui, const std::function<void()>& processEvents,
                              const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm)
{
    try {
        printing::PrintPictureCopy(printer, processEvents, path, pageWidthMm, pageHeightMm);
    } catch (...) {
        ui.ShowMessage(kCopyFailed);
    }
}

}  // namespace orbelin::testing
