#pragma once
// What CheckJpeg (jpeg_decoder.h) finds out about a picture's JPEG data: a plain description,
// without libjpeg, so that a printer port can take it on every system.
#include <cstdint>

namespace orbelin::imaging {

// How a picture's JPEG data is coded, as far as a page description that carries the data as it
// is (a PDF image with the DCT filter) has to say it.
enum class JpegColours { Grey, Rgb, Cmyk };

struct JpegCheck {
    int32_t width = 0;
    int32_t height = 0;
    JpegColours colours = JpegColours::Rgb;
    // Stored as YCbCr (3 components) or YCCK (4), to be turned back after decoding.
    bool transformed = false;
    // CMYK or YCCK with Adobe's marker: 255 is no ink.
    bool inverted = false;
    // The data is 8-bit Huffman-coded (sequential or progressive) JPEG of 1, 3 or 4 components
    // whose colour transform reads the same everywhere, which any PDF reader decodes as we do.
    // When false the picture has not been decoded: only DecodeJpeg can tell whether it is whole.
    bool embeddable = false;
};

}  // namespace orbelin::imaging
