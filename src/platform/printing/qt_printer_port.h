#pragma once
// The system's default printer through Qt Print Support, in high resolution. Each job is
// rendered as PDF in memory, on the printer's page and printable area, then written to a
// private spool file with every write checked, and handed to the print system only at EndDoc:
// Abort really leaves nothing printed (Qt's own abort does not stop a CUPS job), and a job that
// did not reach the disk whole is never submitted (Qt's PDF writer ignores a full disk).
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/printing/printer_port.h"

class QBuffer;
class QPainter;
class QPdfWriter;
class QPrinter;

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
    void StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap24& picture) override;
    void EndDoc() override;
    void Abort() override;

private:
    void BindDefaultPrinter();
    void DropJob();

    std::unique_ptr<QPrinter> printer_;  // the page and resolution; never painted on
    QByteArray pdf_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    QString title_;
};

}  // namespace orbelin::printing
