#include "platform/printing/qt_printer_port.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/printing/cups_submit.h"
#include "platform/printing/print_error.h"

namespace orbelin::printing {
namespace {

// Any name that does not end in ".pdf": with that suffix Qt would swap the printer's own
// engine (page size, margins) for its generic PDF writer.
constexpr auto kSpoolFileName = "page.prn";

}  // namespace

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

    spool_ = std::make_unique<QTemporaryDir>();
    if (!spool_->isValid()) {
        spool_.reset();
        throw PrintError("No temporary directory for the print job.");
    }
    printer_->setOutputFileName(spool_->filePath(QString::fromLatin1(kSpoolFileName)));
    printer_->setDocName(title_);
    // Draw from the corner of what the printer can print, not from Qt's default 10-point margins.
    const QPageLayout layout = printer_->pageLayout();
    printer_->setPageMargins(layout.minimumMargins(), layout.units());

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        spool_.reset();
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
    if (printer_->printerState() == QPrinter::Error)
        throw PrintError("Drawing on the printer failed.");
}

void QtPrinterPort::EndDoc()
{
    if (!painter_)
        throw PrintError("No print job is in progress.");
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended || printer_->printerState() == QPrinter::Error) {
        DropJob();
        throw PrintError("The print job could not be finished.");
    }
    const QString file = spool_->filePath(QString::fromLatin1(kSpoolFileName));
    const QString printerName = printer_->printerName();
    try {
        SubmitPrintFile(printerName, file, title_);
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
        painter_->end();  // only closes the spool file, which goes with the directory
        painter_.reset();
    }
    spool_.reset();
    printer_.reset();
}

}  // namespace orbelin::printing
