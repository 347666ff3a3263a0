#pragma once
// libjpeg behind two calls: read a JPEG's header, decode its pixels. Every libjpeg error, and
// every warning that means lost picture data (a truncated or corrupt file), is a JpegError. A
// file that lacks only its end marker, or has bytes after it, decodes: its pixels are all there.
#include "model/errors.h"
#include "platform/imaging/bitmap24.h"
#include "platform/imaging/bitmap32.h"
#include "platform/imaging/jpeg_check.h"

#include <cstddef>
#include <cstdint>

namespace orbelin::imaging {

class JpegError : public Error {
public:
    using Error::Error;
};

// The largest picture we decode, in pixels: 2^27 (134 million). Decoded, a picture takes 4
// bytes per pixel (512 MiB), or 3 and a second copy to turn it (768 MiB), and every byte count
// of it stays inside 31 bits. It lets through what cameras and scanners make (12000 x 8000 is
// 96 million) and refuses headers that claim absurd sizes (60000 x 60000 would need 10 GB)
// before anything of that size is allocated.
inline constexpr int64_t kMaxJpegPixels = int64_t{1} << 27;

// The most scans a picture may have, as libjpeg-turbo's own tools and TurboJPEG allow. Each
// scan of a progressive picture costs a pass over all of it: a 1.2 MB file of 11584 x 11584
// pixels in 2,080 scans took 89 s. Real progressive pictures have about ten.
inline constexpr int kMaxJpegScans = 500;

struct JpegHeader {
    int32_t width = 0;
    int32_t height = 0;
};

// Parses the header only. Throws JpegError for anything that is not a JPEG picture and for a
// picture larger than kMaxJpegPixels.
JpegHeader ReadJpegHeader(const uint8_t* data, std::size_t size);

// Reads the header and, for embeddable data, checks that the picture decodes with every rule
// of DecodeJpeg: every scan is read, at an eighth of the size, so that damage and the scan
// limit show as they would there. Throws JpegError where DecodeJpeg would.
JpegCheck CheckJpeg(const uint8_t* data, std::size_t size);

// Decodes the whole picture to 24 bits: colour, greyscale and CMYK (plain or Adobe-inverted,
// YCCK included) alike. Throws JpegError for a truncated or corrupt file and for one of more
// than kMaxJpegScans scans.
Bitmap24 DecodeJpeg(const uint8_t* data, std::size_t size);

// Decodes the whole picture to 4-byte pixels, in the same colours as DecodeJpeg and with its
// errors and limits. When `turned`, the picture comes out turned a quarter turn clockwise, as
// RotateBitmap90 turns it: each band of rows is turned as it is decoded, so only the turned
// picture is ever held whole.
Bitmap32 DecodeJpeg32(const uint8_t* data, std::size_t size, bool turned = false);

}  // namespace orbelin::imaging
