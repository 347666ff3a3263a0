#include "platform/printing/pdf_print_job.h"

#include "platform/files/write_all.h"
#include "platform/printing/cups_submit.h"
#include "platform/printing/pdf_page_writer.h"
#include "platform/printing/print_error.h"
#include "platform/printing/spool_file.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <utility>

namespace orbelin::printing {
namespace {

// The printer's paper, drawn on from the corner of what it can print, not from Qt's default
// 10-point margins.
QPageLayout PrintableLayout(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    return layout;
}

}  // namespace

PdfPrintJob::PdfPrintJob(std::unique_ptr<QPrinter> printer, QString title)
    : printer_(std::move(printer)), title_(std::move(title))
{}

PdfPrintJob::~PdfPrintJob()
{
    if (painter_) {
        painter_->end();  // only finishes the PDF in memory, which goes with the buffer
        painter_.reset();
    }
    writer_.reset();
    buffer_.reset();
}

void PdfPrintJob::StartQtPage()
{
    if (spool_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The page already holds a picture."), {}, kWholeReason);
    buffer_ = std::make_unique<QBuffer>(&pdf_);
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setTitle(title_);
    writer_->setResolution(printer_->resolution());
    writer_->setPageLayout(PrintableLayout(*printer_));

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        painter_.reset();
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The print job cannot be started."), {}, kWholeReason);
    }
}

void PdfPrintJob::StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture)
{
    if (picture.Empty())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The picture has no pixels."), {}, kWholeReason);
    if (!painter_)
        StartQtPage();
    // Our pixels are Qt's RGB32, which its PDF writer takes as they are: drawn without a copy,
    // a conversion to another format or a scan for transparency.
    const QImage view(picture.Bits(), picture.Width(), picture.Height(), static_cast<qsizetype>(picture.Stride()),
                      QImage::Format_RGB32);
    painter_->drawImage(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), view);
}

PdfPageFrame PdfPrintJob::Frame(double& paperWidth) const
{
    // The frame Qt's PDF writer would draw in: the paper in whole points, and the corner of the
    // printable area in whole device pixels at the writer's resolution.
    const QPageLayout layout = PrintableLayout(*printer_);
    const int resolution = printer_->resolution();
    const QRect paper = layout.fullRectPoints();
    const QPoint corner = layout.paintRectPixels(resolution).topLeft();
    PdfPageFrame frame;
    frame.paperHeight = paper.height();
    frame.originLeft = corner.x() * 72.0 / resolution;
    frame.originTop = corner.y() * 72.0 / resolution;
    frame.dpiX = frame.dpiY = resolution;
    paperWidth = paper.width();
    return frame;
}

void PdfPrintJob::DrawJpeg(const model::DeviceRect& rect, bool turned, std::span<const uint8_t> jpeg,
                           const imaging::JpegCheck& picture)
{
    if (painter_ || spool_ || !rgb_.pages.empty())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The page already holds a picture."), {}, kWholeReason);
    JpegPdfPage page;
    const PdfPageFrame frame = Frame(page.paperWidth);
    page.paperHeight = frame.paperHeight;
    page.placement = PlaceImage(frame, rect, turned);
    page.picture = picture;
    page.title = title_.toStdU16String();
    const PdfPieces pdf = WriteJpegPage(page, jpeg);
    const auto bytes = [](const std::string& text) {
        return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    spool_ = std::make_unique<SpoolFile>(std::initializer_list{bytes(pdf.head), pdf.image, bytes(pdf.tail)});
}

void PdfPrintJob::DrawRgb(const model::DeviceRect& rect, bool turned, const imaging::RgbPicture& picture)
{
    if (painter_ || spool_ || (!rgb_.pages.empty() && !rgbPageOpen_))
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The page already holds a picture."), {}, kWholeReason);
    if (picture.width <= 0 || picture.height <= 0 || !picture.pixels)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The picture has no pixels."), {}, kWholeReason);
    RgbPdfImage image;
    const PdfPageFrame frame = Frame(rgb_.paperWidth);
    rgb_.paperHeight = frame.paperHeight;
    image.placement = PlaceImage(frame, rect, turned);
    image.width = picture.width;
    image.height = picture.height;
    image.flate = FlateRgb({picture.pixels.get(), picture.ByteCount()});
    rgb_.pages.push_back(std::move(image));
    rgbPageOpen_ = false;
}

void PdfPrintJob::NewPage()
{
    if (rgb_.pages.empty() || rgbPageOpen_)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "Only a page of pixels drawn as they are can be followed by "
                                                       "another."),
                         {}, kWholeReason);
    rgbPageOpen_ = true;
}

void PdfPrintJob::Submit()
{
    if (!spool_ && !rgb_.pages.empty()) {
        // A page begun and never drawn is left out: the job holds only what was drawn.
        rgb_.title = title_.toStdU16String();
        const PdfPieceList pdf = WriteRgbPages(rgb_);
        spool_ = std::make_unique<SpoolFile>("page.pdf", [&pdf](int fd) {
            for (const std::span<const uint8_t> piece : pdf.pieces)
                if (const int error = files::WriteAll(fd, piece.data(), piece.size()))
                    return error;
            return 0;
        });
        rgb_.pages.clear();
    }
    if (!spool_) {
        if (!painter_)
            StartQtPage();  // nothing drawn: a blank page, as Qt makes it
        const bool ended = painter_->end();
        painter_.reset();
        writer_.reset();
        buffer_.reset();
        if (!ended)
            throw PrintError(ORBELIN_TRANSLATABLE("Error", "The print job could not be finished."), {}, kWholeReason);
        spool_ = std::make_unique<SpoolFile>(pdf_);
        pdf_ = QByteArray();  // on the disk now: no need to hold it twice while it is submitted
    }
    SubmitPrintFile(printer_->printerName(), spool_->Path(), title_);
}

}  // namespace orbelin::printing
