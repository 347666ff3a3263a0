#include "platform/printing/gdi_printer_port.h"

#include "platform/printing/default_printer_name_win.h"
#include "platform/printing/print_error.h"
#include "platform/printing/spooled_jobs.h"

#include <string>
#include <vector>

namespace orbelin::printing {

GdiPrinterPort::~GdiPrinterPort()
{
    DropJob();
}

void GdiPrinterPort::BindDefaultPrinter()
{
    // Never some other printer in its place: without a default the job fails, as on Linux.
    const std::wstring name = DefaultPrinterName();
    if (name.empty())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "There is no default printer. Choose one in the system's "
                                                       "printer settings, then print again."),
                         {}, kWholeReason);
    dc_ = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
    if (!dc_)
        throw PrintError(
            ORBELIN_TRANSLATABLE("Error",
                                 "The default printer cannot be opened. Check it in the system's printer settings."),
            {}, kWholeReason);
    printer_.assign(name.begin(), name.end());
}

Resolution GdiPrinterPort::DeviceResolution()
{
    if (!jobStarted_) {
        DropJob();
        BindDefaultPrinter();
    }
    return {GetDeviceCaps(dc_, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSY)};
}

model::DevicePage GdiPrinterPort::PrintableArea()
{
    if (!dc_)
        BindDefaultPrinter();
    return {GetDeviceCaps(dc_, HORZRES), GetDeviceCaps(dc_, VERTRES)};
}

void GdiPrinterPort::SetTitle(const std::u16string& title)
{
    title_ = title;
}

void GdiPrinterPort::BeginDoc()
{
    if (jobStarted_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "A print job is already in progress."), {}, kWholeReason);
    if (!dc_)
        BindDefaultPrinter();
    const std::wstring name(title_.begin(), title_.end());
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name.c_str();
    // The spooler's id of the job, as StartDocW gives it.
    jobId_ = StartDocW(dc_, &info);
    if (jobId_ <= 0)
        Fail(ORBELIN_TRANSLATABLE("Error", "The print job cannot be started."));
    jobStarted_ = true;
    if (StartPage(dc_) <= 0)
        Fail(ORBELIN_TRANSLATABLE("Error", "The page cannot be started."));
    pageStarted_ = true;
}

void GdiPrinterPort::StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture)
{
    if (!pageStarted_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "No print job is in progress."), {}, kWholeReason);
    if (picture.Empty())
        Fail(ORBELIN_TRANSLATABLE("Error", "The picture has no pixels."));
    // Our rows have a 32-bit DIB's layout (blue, green, red and a byte GDI does not read) but
    // run from the top down, which a negative height says: drawn as they are, without a copy
    // or a conversion.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = -picture.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Halftone averages the pixels a reduction drops; it needs the brush origin set after it.
    SetStretchBltMode(dc_, HALFTONE);
    SetBrushOrgEx(dc_, 0, 0, nullptr);
    // Device coordinates start at the corner of the printable area, as the rectangle does.
    const int lines = StretchDIBits(dc_, rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top, 0, 0,
                                    picture.Width(), picture.Height(), picture.Bits(), &info, DIB_RGB_COLORS, SRCCOPY);
    if (lines <= 0)  // 0, or GDI_ERROR read as an int
        Fail(ORBELIN_TRANSLATABLE("Error", "The picture cannot be drawn."));
}

void GdiPrinterPort::NewPage()
{
    if (!pageStarted_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "No print job is in progress."), {}, kWholeReason);
    if (EndPage(dc_) <= 0)
        Fail(ORBELIN_TRANSLATABLE("Error", "The page cannot be finished."));
    pageStarted_ = false;
    if (StartPage(dc_) <= 0)
        Fail(ORBELIN_TRANSLATABLE("Error", "The page cannot be started."));
    pageStarted_ = true;
}

void GdiPrinterPort::EndDoc()
{
    if (!pageStarted_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "No print job is in progress."), {}, kWholeReason);
    if (EndPage(dc_) <= 0)
        Fail(ORBELIN_TRANSLATABLE("Error", "The page cannot be finished."));
    pageStarted_ = false;
    if (::EndDoc(dc_) <= 0)
        Fail(ORBELIN_TRANSLATABLE("Error", "The print job cannot be handed to the printer. Check the printer and its "
                                           "queue in the system's printer settings."));
    jobStarted_ = false;
    RecordSpooledJob({printer_, jobId_});
    DropJob();
}

void GdiPrinterPort::Abort()
{
    DropJob();
}

void GdiPrinterPort::DropJob()
{
    if (jobStarted_)
        AbortDoc(dc_);
    jobStarted_ = false;
    pageStarted_ = false;
    if (dc_)
        DeleteDC(dc_);
    dc_ = nullptr;
}

void GdiPrinterPort::Fail(const char* what)
{
    DropJob();
    throw PrintError(what, {}, kWholeReason);
}

}  // namespace orbelin::printing
