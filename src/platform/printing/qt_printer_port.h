#pragma once
// The system's default printer through Qt Print Support, in high resolution. Each job is
// rendered to a private spool file first and handed to the print system only at EndDoc, so
// that Abort really leaves nothing printed (Qt's own abort does not stop a CUPS job).
#include <QString>
#include <memory>

#include "platform/printing/printer_port.h"

class QPainter;
class QPrinter;
class QTemporaryDir;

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

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QTemporaryDir> spool_;
    std::unique_ptr<QPainter> painter_;
    QString title_;
};

}  // namespace orbelin::printing
