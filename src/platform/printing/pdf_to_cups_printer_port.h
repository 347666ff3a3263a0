#pragma once
// The system's default printer, each job a one-page PDF handed to CUPS. Pixels are drawn by Qt's
// PDF writer, in high resolution, on the printer's page and printable area; a JPEG picture
// bypasses Qt altogether, its own data going into a page we write ourselves on the same paper
// and printable area. Each job is written to a private spool file with every write checked,
// and handed to the print system only at EndDoc: Abort really leaves nothing printed (Qt's own
// abort does not stop a CUPS job), and a job that did not reach the disk whole is never
// submitted (Qt's PDF writer ignores a full disk).
#include "platform/printing/printer_port.h"

#include <QString>

#include <memory>

class QPrinter;

namespace orbelin::printing {

class PdfPrintJob;

class PdfToCupsPrinterPort final : public PrinterPort {
public:
    PdfToCupsPrinterPort();
    ~PdfToCupsPrinterPort() override;
    PdfToCupsPrinterPort(const PdfToCupsPrinterPort&) = delete;
    PdfToCupsPrinterPort& operator=(const PdfToCupsPrinterPort&) = delete;

    // Binds to the printer that is the default now; the job that follows goes there.
    Resolution DeviceResolution() override;
    void SetTitle(const std::u16string& title) override;
    void BeginDoc() override;
    void StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture) override;
    bool DrawsJpeg() const override { return true; }
    void DrawJpeg(const model::DeviceRect& rect, bool turned, std::span<const uint8_t> jpeg,
                  const imaging::JpegCheck& picture) override;
    bool DrawsRgb() const override { return true; }
    void DrawRgb(const model::DeviceRect& rect, bool turned, const imaging::RgbPicture& picture) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;

private:
    void BindDefaultPrinter();
    PdfPrintJob& Job();

    std::unique_ptr<QPrinter> printer_;  // bound outside a job; BeginDoc hands it to the job
    QString title_;
    std::unique_ptr<PdfPrintJob> job_;  // from BeginDoc to EndDoc or Abort
};

}  // namespace orbelin::printing
