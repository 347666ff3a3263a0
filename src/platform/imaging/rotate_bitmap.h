#pragma once
#include "platform/imaging/bitmap24.h"

namespace orbelin::imaging {

// Turns the bitmap a quarter turn clockwise in place: W wide and H tall becomes H wide and W
// tall, the old left column read from bottom to top becomes the new top row, and the old top
// edge ends up along the right edge. New pixel (column c, row r) is old pixel
// (column r, row H - 1 - c). Needs one extra bitmap of the turned size while it works.
void RotateBitmap90(Bitmap24& bitmap);

}  // namespace orbelin::imaging
