#pragma once
// One job of PdfToCupsPrinterPort, from BeginDoc to EndDoc or Abort: its printer, its one page
// and the spool file that CUPS is given. The page is either Qt's PDF writer drawing pixels into
// memory, or a page we write ourselves around a picture's own JPEG data, straight into the spool
// file. A job that is destroyed without having been submitted leaves nothing printed.
#include "model/picture_geometry.h"
#include "platform/imaging/bitmap32.h"
#include "platform/imaging/jpeg_check.h"
#include "platform/imaging/rgb_picture.h"
#include "platform/printing/pdf_page_writer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class QBuffer;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace orbelin::printing {

class SpoolFile;

class PdfPrintJob {
public:
    PdfPrintJob(std::unique_ptr<QPrinter> printer, QString title);
    ~PdfPrintJob();
    PdfPrintJob(const PdfPrintJob&) = delete;
    PdfPrintJob& operator=(const PdfPrintJob&) = delete;

    const QPrinter& Printer() const { return *printer_; }
    void SetTitle(const QString& title) { title_ = title; }
    // As PrinterPort's calls of the same names.
    void StretchDraw(const model::DeviceRect& rect, const imaging::Bitmap32& picture);
    void DrawJpeg(const model::DeviceRect& rect, bool turned, std::span<const uint8_t> jpeg,
                  const imaging::JpegCheck& picture);
    void DrawRgb(const model::DeviceRect& rect, bool turned, const imaging::RgbPicture& picture);
    // Only between pages of pixels drawn by DrawRgb.
    void NewPage();
    // Finishes the page (a blank one when nothing was drawn), writes it to the spool file with
    // every write checked and hands that to the printer's queue.
    void Submit();

private:
    // Qt's PDF writer on the page, started by the first drawing of pixels.
    void StartQtPage();
    // The paper and printable area as Qt's PDF writer would draw in them.
    PdfPageFrame Frame(double& paperWidth) const;

    std::unique_ptr<QPrinter> printer_;  // the page and resolution; never painted on
    QString title_;
    QByteArray pdf_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    RgbPdfDocument rgb_;                // the pages of DrawRgb, written at Submit
    bool rgbPageOpen_ = false;          // NewPage came, its page not yet drawn
    std::unique_ptr<SpoolFile> spool_;  // the finished page: a JPEG picture's from DrawJpeg on
};

}  // namespace orbelin::printing
