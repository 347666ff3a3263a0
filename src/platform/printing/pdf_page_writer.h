#pragma once
// A one-page PDF file that shows one JPEG picture from its own data: the image is a DCT-coded
// image object holding the file's bytes unchanged, drawn by the page's transformation matrix,
// so nothing is decoded or coded again on the way to the printer.
#include "platform/imaging/jpeg_check.h"
#include "platform/printing/pdf_placement.h"

#include <cstdint>
#include <span>
#include <string>

namespace orbelin::printing {

struct JpegPdfPage {
    double paperWidth = 0;   // points
    double paperHeight = 0;  // points
    PdfMatrix placement;
    imaging::JpegCheck picture;  // as CheckJpeg found it: embeddable
    std::u16string title;        // the document's title
};

// The file in three pieces, to be written one after the other: the JPEG data is not copied.
struct PdfPieces {
    std::string head;
    std::span<const uint8_t> image;
    std::string tail;
};

// Throws PrintError for a picture that is not embeddable.
PdfPieces WriteJpegPage(const JpegPdfPage& page, std::span<const uint8_t> jpeg);

}  // namespace orbelin::printing
