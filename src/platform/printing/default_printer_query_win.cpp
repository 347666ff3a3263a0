// The user's default printer through the spooler: its name, then its queue's status and
// attributes (level 2). The spooler answers locally; a printer that does not exist any more
// fails to open.
#include "platform/printing/default_printer_query.h"

#include "platform/printing/default_printer_name_win.h"

#include <windows.h>

#include <winspool.h>

#include <string>
#include <vector>

namespace orbelin::printing {

model::DefaultPrinter QueryDefaultPrinter(int)
{
    using Presence = model::DefaultPrinter::Presence;
    model::DefaultPrinter printer;
    std::wstring name = DefaultPrinterName();
    if (name.empty()) {
        printer.presence = Presence::NoDefault;
        return printer;
    }
    printer.name.assign(name.begin(), name.end());
    HANDLE handle = nullptr;
    if (!OpenPrinterW(name.data(), &handle, nullptr)) {
        printer.presence = GetLastError() == ERROR_INVALID_PRINTER_NAME ? Presence::Missing : Presence::Unreachable;
        return printer;
    }
    DWORD size = 0;
    GetPrinterW(handle, 2, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    const bool read = size > 0 && GetPrinterW(handle, 2, buffer.data(), size, &size);
    ClosePrinter(handle);
    if (!read) {
        printer.presence = Presence::Unreachable;
        return printer;
    }
    const auto& info = *reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    printer.presence = Presence::Found;
    printer.paused = (info.Status & (PRINTER_STATUS_PAUSED | PRINTER_STATUS_OFFLINE)) != 0 ||
                     (info.Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) != 0;
    printer.accepting = (info.Status & PRINTER_STATUS_PENDING_DELETION) == 0;
    printer.printing = (info.Status & PRINTER_STATUS_PRINTING) != 0;
    return printer;
}

}  // namespace orbelin::printing
