/*
 * Keeps one print job at a time and passes every drawing call on to it. BindDefaultPrinter fills
 * printer_ outside a job; BeginDoc moves that printer into a new PdfPrintJob, so printer_ is null
 * for as long as job_ is set. EndDoc and Abort both leave the two empty, and the next
 * DeviceResolution or BeginDoc binds again. The title alone outlives a job.
 */
#include "platform/printing/pdf_to_cups_printer_port.h"

#include "platform/printing/pdf_print_job.h"
#include "platform/printing/print_error.h"
#include "platform/printing/print_system.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace orbelin::printing {

PdfToCupsPrinterPort::PdfToCupsPrinterPort() = default;

PdfToCupsPrinterPort::~PdfToCupsPrinterPort() = default;

void PdfToCupsPrinterPort::BindDefaultPrinter()
{
    // With no default destination a QPrinter silently takes the first queue; we refuse instead.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // No scheduler looks the same to Qt.
        if (!PrintSystemReachable())
            throw PrintSystemUnreachable(cupsServer());
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "There is no default printer. Choose one in the system's "
                                                       "printer settings, then print again."),
                         {}, kWholeReason);
    }
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PdfPrintJob& PdfToCupsPrinterPort::Job()
{
    if (!job_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "No print job is in progress."), {}, kWholeReason);
    return *job_;
}

Resolution PdfToCupsPrinterPort::DeviceResolution()
{
    // Within a job its own printer answers, printer_ having been moved into it; outside one, every
    // call binds anew and so follows a changed default.
    if (!job_)
        BindDefaultPrinter();
    const QPrinter& printer = job_ ? job_->Printer() : *printer_;
    return {printer.logicalDpiX(), printer.logicalDpiY()};
}

void PdfToCupsPrinterPort::SetTitle(const std::u16string& title)
{
    title_ = QString::fromStdU16String(title);
    if (job_)
        job_->SetTitle(title_);
}

void PdfToCupsPrinterPort::BeginDoc()
{
    if (job_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "A print job is already in progress."), {}, kWholeReason);
    // A printer bound by DeviceResolution is kept, so the job has the resolution the caller was
    // told.
    if (!printer_)
        BindDefaultPrinter();
    job_ = std::make_unique<PdfPrintJob>(std::move(printer_), title_);
}

void PdfToCupsPrinterPort::StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture)
{
    Job().StretchDraw(rect, picture);
}

void PdfToCupsPrinterPort::DrawJpeg(const model::DeviceRect& rect, bool turned, std::span<const uint8_t> jpeg,
                                    const imaging::JpegCheck& picture)
{
    Job().DrawJpeg(rect, turned, jpeg, picture);
}

void PdfToCupsPrinterPort::DrawRgb(const model::DeviceRect& rect, bool turned, const imaging::RgbPicture& picture)
{
    Job().DrawRgb(rect, turned, picture);
}

void PdfToCupsPrinterPort::NewPage()
{
    Job().NewPage();
}

void PdfToCupsPrinterPort::EndDoc()
{
    Job();  // throws when none is in progress
    // The job ends here whether or not it reaches the queue.
    const std::unique_ptr<PdfPrintJob> job = std::move(job_);
    // If Submit throws, the local pointer still destroys the job, and BeginDoc can start another.
    job->Submit();
}

void PdfToCupsPrinterPort::Abort()
{
    // Harmless without a job: both resets accept a null pointer.
    job_.reset();
    printer_.reset();
}

}  // namespace orbelin::printing
