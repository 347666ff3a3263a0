#pragma once
#include "platform/imaging/bitmap32.h"

#include <cstdint>

namespace orbelin::imaging {

// Turns the bitmap a quarter turn clockwise, exactly as RotateBitmap90 turns 24-bit pixels (see
// rotate_bitmap.h): new pixel (column c, row r) is old pixel (column r, row H - 1 - c). Needs
// one extra bitmap of the turned size while it works.
void RotateBitmap90(Bitmap32& bitmap);

// The same turn for a band of the picture's rows, so that a picture whose rows arrive a few at a
// time (from the decoder) is never held unturned. `band` holds rows firstRow to
// firstRow + count - 1 of the picture, one after the other, each turned.Height() pixels; they
// become columns H - firstRow - count to H - 1 - firstRow of `turned`, the picture being
// H = turned.Width() rows tall.
void TurnBandInto(const uint32_t* band, int32_t count, int32_t firstRow, Bitmap32& turned);

}  // namespace orbelin::imaging
