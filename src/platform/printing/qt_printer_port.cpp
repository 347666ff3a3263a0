#include "platform/printing/qt_printer_port.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/printing/cups_submit.h"
#include "platform/printing/print_error.h"
#include "platform/printing/spool_file.h"

namespace orbelin::printing {

QtPrinterPort::QtPrinterPort() = default;

QtPrinterPort::~QtPrinterPort()
{
    DropJob();
}

void QtPrinterPort::BindDefaultPrinter()
{
    // With no default destination a QPrinter silently takes the first queue; we refuse instead.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw PrintError("There is no default printer.");
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

Resolution QtPrinterPort::DeviceResolution()
{
    if (!painter_)
        BindDefaultPrinter();
    return {printer_->logicalDpiX(), printer_->logicalDpiY()};
}

void QtPrinterPort::SetTitle(const std::u16string& title)
{
    title_ = QString::fromStdU16String(title);
}

void QtPrinterPort::BeginDoc()
{
    if (painter_)
        throw PrintError("A print job is already in progress.");
    if (!printer_)
        BindDefaultPrinter();

    buffer_ = std::make_unique<QBuffer>(&pdf_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setTitle(title_);
    writer_->setResolution(printer_->resolution());
    // The printer's paper, drawn on from the corner of what it can print, not from Qt's default
    // 10-point margins.
    QPageLayout layout = printer_->pageLayout();
    layout.setMargins(layout.minimumMargins());
    writer_->setPageLayout(layout);

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        DropJob();
        throw PrintError("The print job cannot be started.");
    }
}

void QtPrinterPort::StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap24& picture)
{
    if (!painter_)
        throw PrintError("No print job is in progress.");
    if (picture.Empty())
        throw PrintError("The picture has no pixels.");
    // Our pixel layout is Qt's BGR888 with 4-byte aligned rows: drawn without a copy.
    const QImage view(picture.Bits(), picture.Width(), picture.Height(), static_cast<qsizetype>(picture.Stride()),
                      QImage::Format_BGR888);
    painter_->drawImage(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), view);
}

void QtPrinterPort::EndDoc()
{
    if (!painter_)
        throw PrintError("No print job is in progress.");
    const bool ended = painter_->end();
    painter_.reset();
    writer_.reset();
    buffer_.reset();
    try {
        if (!ended)
            throw PrintError("The print job could not be finished.");
        const SpoolFile spool(pdf_);
        pdf_ = QByteArray();  // on the disk now: no need to hold it twice while it is submitted
        SubmitPrintFile(printer_->printerName(), spool.Path(), title_);
    } catch (...) {
        DropJob();
        throw;
    }
    DropJob();
}

void QtPrinterPort::Abort()
{
    DropJob();
}

void QtPrinterPort::DropJob()
{
    if (painter_) {
        painter_->end();  // only finishes the PDF in memory, which goes with the buffer
        painter_.reset();
    }
    writer_.reset();
    buffer_.reset();
    pdf_ = QByteArray();
    printer_.reset();
}

}  // namespace orbelin::printing
