#pragma once
// The system's default printer through Qt Print Support, in high resolution. Each job is
// rendered as PDF in memory, on the printer's page and printable area, then written to a
// private spool file with every write checked, and handed to the print system only at EndDoc:
// Abort really leaves nothing printed (Qt's own abort does not stop a CUPS job), and a job that
// did not reach the disk whole is never submitted (Qt's PDF writer ignores a full disk).
// A JPEG picture skips Qt's drawing altogether: its own data goes into a page we write
// ourselves, on the same paper and printable area, and straight into the spool file.
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/printing/printer_port.h"

class QBuffer;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace orbelin::printing {
class SpoolFile;
}

namespace orbelin::printing {

class QtPrinterPort final : public PrinterPort {
public:
    QtPrinterPort();
    ~QtPrinterPort() override;
    QtPrinterPort(const QtPrinterPort&) = delete;
    QtPrinterPort& operator=(const QtPrinterPort&) = delete;

    // Binds to the printer that is the default now; the job that follows goes there.
    Resolution DeviceResolution() override;
    void SetTitle(const std::u16string& title) override;
    void BeginDoc() override;
    void StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture) override;
    bool DrawsJpeg() const override { return true; }
    void DrawJpeg(const model::DeviceRect& rect, bool turned, std::span<const uint8_t> jpeg,
                  const imaging::JpegCheck& picture) override;
    void EndDoc() override;
    void Abort() override;

private:
    void BindDefaultPrinter();
    // Qt's PDF writer on the page, started by the first drawing of pixels.
    void StartQtPage();
    void DropJob();

    std::unique_ptr<QPrinter> printer_;  // the page and resolution; never painted on
    QByteArray pdf_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    QString title_;
    bool inJob_ = false;
    std::unique_ptr<SpoolFile> spool_;  // the finished page: a JPEG picture's from DrawJpeg on
};

}  // namespace orbelin::printing
