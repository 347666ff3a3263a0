#pragma once
// Where a picture's image lands on a PDF page: the geometry's box, in the printer's device
// pixels from the corner of the printable area, as the matrix that maps the image's unit square
// onto the page.
#include "model/picture_geometry.h"

#include <cstdint>

namespace orbelin::printing {

// A PDF transformation matrix [a b c d e f]: x' = a u + c v + e, y' = b u + d v + f.
struct PdfMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// The page as PDF sees it: points (1/72 inch), y upwards from the paper's bottom edge.
struct PdfPageFrame {
    double paperHeight = 0;  // points
    double originLeft = 0;   // the printable area's corner, points from the paper's left edge
    double originTop = 0;    // and from its top edge
    int32_t dpiX = 0;        // the device pixels the box is given in
    int32_t dpiY = 0;
};

// The image (as stored) stretched into `box`. Turned, it is turned a quarter turn clockwise as
// RotateBitmap90 turns pixels: its left column, read bottom to top, becomes the box's top row.
PdfMatrix PlaceImage(const PdfPageFrame& frame, const model::DeviceRect& box, bool turned);

}  // namespace orbelin::printing
