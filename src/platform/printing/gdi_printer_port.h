#pragma once
// The system's default printer through GDI, for the Windows build (no Qt). Each job is bound
// to the printer that is the default when its resolution is asked for, drawn on a printer
// device context from the corner of the printable area, and handed to the spooler at EndDoc,
// which records it (RecordSpooledJob) for the batch to follow; any failure on the way aborts
// the spooler's job, so nothing half-drawn prints and nothing is recorded.
#include "platform/printing/printer_port.h"

#include <windows.h>

#include <winspool.h>

#include <string>

namespace orbelin::printing {

class GdiPrinterPort final : public PrinterPort {
public:
    GdiPrinterPort() = default;
    ~GdiPrinterPort() override;
    GdiPrinterPort(const GdiPrinterPort&) = delete;
    GdiPrinterPort& operator=(const GdiPrinterPort&) = delete;

    // Binds to the printer that is the default now; the job that follows goes there.
    Resolution DeviceResolution() override;
    void SetTitle(const std::u16string& title) override;
    void BeginDoc() override;
    void StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;

    // The printable area of the bound printer's page, in device pixels (HORZRES x VERTRES);
    // binds the default printer when none is bound.
    model::DevicePage PrintableArea();

private:
    void BindDefaultPrinter();
    // Cancels the spooler's job if one was started and lets the printer go.
    void DropJob();
    // Throws after dropping the job: the job is never left half-made.
    [[noreturn]] void Fail(const char* what);

    HDC dc_ = nullptr;
    // The bound printer's name and the spooler's id of the job started on it.
    std::u16string printer_;
    int jobId_ = 0;
    bool jobStarted_ = false;
    bool pageStarted_ = false;
    std::u16string title_;
};

}  // namespace orbelin::printing
