#pragma once
// A one-page PDF file that shows one JPEG picture from its own data: the image is a DCT-coded
// image object holding the file's bytes unchanged, drawn by the page's transformation matrix,
// so nothing is decoded or coded again on the way to the printer.
#include "platform/imaging/jpeg_check.h"
#include "platform/printing/pdf_placement.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// One page of decoded pixels: an 8-bit RGB image object, Flate-compressed, so that the printer
// gets every pixel exactly as it was decoded.
struct RgbPdfImage {
    PdfMatrix placement;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> flate;  // the rows, red green blue, compressed by zlib
};

struct RgbPdfDocument {
    double paperWidth = 0;   // points, every page alike
    double paperHeight = 0;  // points
    std::vector<RgbPdfImage> pages;
    std::u16string title;
};

// The file as pieces written one after the other: `texts` between the images' data, which is
// not copied (`pieces` points into `texts` and into the document's pages).
struct PdfPieceList {
    std::vector<std::string> texts;
    std::vector<std::span<const uint8_t>> pieces;
};

// The pixels compressed for an RgbPdfImage.
std::vector<uint8_t> FlateRgb(std::span<const uint8_t> rgb);

// Throws PrintError for a document without pages or with an empty image.
PdfPieceList WriteRgbPages(const RgbPdfDocument& document);

}  // namespace orbelin::printing
