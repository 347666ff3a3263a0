#include "platform/imaging/jpeg_decoder.h"

#include "platform/imaging/jpeg_decompression.h"
#include "platform/imaging/rotate_bitmap32.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string>

#ifndef JCS_ALPHA_EXTENSIONS
#error "needs libjpeg-turbo's output colour spaces (JCS_EXT_BGR, JCS_EXT_BGRA)"
#endif

namespace orbelin::imaging {
namespace {

uint8_t Product255(unsigned a, unsigned b)
{
    return static_cast<uint8_t>((a * b + 127) / 255);
}

// Adobe's applications store CMYK inverted (255 is no ink) and mark it with their APP14
// marker; without that marker the values are ink amounts. Red is what neither the cyan nor the
// black ink absorbs, and so on: the plain conversion, with no colour profile. Hands each
// pixel's colours to put(x, red, green, blue).
template <typename Put>
void ConvertCmykRow(const uint8_t* cmyk, int32_t width, bool inverted, Put put)
{
    const unsigned toClear = inverted ? 0 : 255;  // x ^ 255 == 255 - x
    for (int32_t x = 0; x < width; ++x, cmyk += 4) {
        const unsigned clearOfCyan = cmyk[0] ^ toClear, clearOfMagenta = cmyk[1] ^ toClear,
                       clearOfYellow = cmyk[2] ^ toClear, clearOfBlack = cmyk[3] ^ toClear;
        put(x, Product255(clearOfCyan, clearOfBlack), Product255(clearOfMagenta, clearOfBlack),
            Product255(clearOfYellow, clearOfBlack));
    }
}

void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, int32_t width, bool inverted)
{
    ConvertCmykRow(cmyk, width, inverted, [bgr](int32_t x, uint8_t red, uint8_t green, uint8_t blue) {
        uint8_t* pixel = bgr + static_cast<std::size_t>(x) * 3;
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
    });
}

void ReadBgrRows(Decompression& jpeg, Bitmap24& bitmap)
{
    jpeg_decompress_struct& info = jpeg.Info();
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.Row(static_cast<int32_t>(info.output_scanline));
        jpeg.Guarded([&info, &row] { jpeg_read_scanlines(&info, &row, 1); });
    }
}

void ReadCmykRows(Decompression& jpeg, Bitmap24& bitmap)
{
    jpeg_decompress_struct& info = jpeg.Info();
    const bool inverted = info.saw_Adobe_marker;
    const auto cmyk = std::make_unique_for_overwrite<uint8_t[]>(std::size_t{info.output_width} * 4);
    JSAMPROW row = cmyk.get();
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<int32_t>(info.output_scanline);
        jpeg.Guarded([&info, &row] { jpeg_read_scanlines(&info, &row, 1); });
        CmykRowToBgr(cmyk.get(), bitmap.Row(y), bitmap.Width(), inverted);
    }
}

// Bitmap32's words as libjpeg-turbo writes them, the fourth byte set to 255.
constexpr J_COLOR_SPACE kOpaqueWords = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// Chooses `pixels` as the output (JCS_EXT_BGR or kOpaqueWords), or CMYK for the pictures that
// are converted row by row; true for CMYK.
bool ChooseOutput(jpeg_decompress_struct& info, J_COLOR_SPACE pixels)
{
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        info.out_color_space = pixels;
        return false;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        return true;
    default:
        throw JpegError(ORBELIN_TRANSLATABLE("Error",
                                             "The picture's colour space is not supported. Save it as an RGB or "
                                             "greyscale JPEG, then print it again."),
                        {}, kWholeReason);
    }
}

// Adobe's marker names the colour transform itself, and a PDF reader follows it over anything
// else. Only where it agrees with the colour space libjpeg settled on is the data read the same.
bool AdobeTransformAgrees(const jpeg_decompress_struct& info)
{
    if (!info.saw_Adobe_marker || info.num_components == 1)
        return true;
    switch (info.jpeg_color_space) {
    case JCS_RGB:
    case JCS_CMYK:
        return info.Adobe_transform == 0;
    case JCS_YCbCr:
        return info.Adobe_transform == 1;
    case JCS_YCCK:
        return info.Adobe_transform == 2;
    default:
        return false;
    }
}

// Reads the picture's rows, one at a time, as 4-byte pixels.
class PixelRowReader {
public:
    PixelRowReader(Decompression& jpeg, bool cmyk)
        : jpeg_(jpeg),
          inverted_(cmyk && jpeg.Info().saw_Adobe_marker),
          cmyk_(cmyk ? std::make_unique_for_overwrite<uint8_t[]>(std::size_t{jpeg.Info().output_width} * 4) : nullptr)
    {}

    // Reads the rows up to `end` (exclusive); the row at y goes to rowAt(y).
    template <typename RowAt>
    void ReadUpTo(JDIMENSION end, RowAt rowAt)
    {
        jpeg_decompress_struct& info = jpeg_.Info();
        while (info.output_scanline < end) {
            uint32_t* const pixels = rowAt(static_cast<int32_t>(info.output_scanline));
            JSAMPROW row = cmyk_ ? cmyk_.get() : reinterpret_cast<JSAMPROW>(pixels);
            jpeg_.Guarded([&info, &row] { jpeg_read_scanlines(&info, &row, 1); });
            if (cmyk_)
                ConvertCmykRow(cmyk_.get(), static_cast<int32_t>(info.output_width), inverted_,
                               [pixels](int32_t x, uint8_t red, uint8_t green, uint8_t blue) {
                                   pixels[x] = Bitmap32::Pixel(red, green, blue);
                               });
        }
    }

private:
    Decompression& jpeg_;
    const bool inverted_;
    const std::unique_ptr<uint8_t[]> cmyk_;
};

// Rows decoded before they are turned: few enough that they stay in the cache until the turn
// reads them, and as many as one pass of libjpeg's output for pictures sampled 2 x 2.
constexpr int32_t kTurnBandRows = 16;

bool Embeddable(const jpeg_decompress_struct& info)
{
    if (info.arith_code || info.data_precision != 8 || !AdobeTransformAgrees(info))
        return false;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        return info.num_components == 1;
    case JCS_YCbCr:
    case JCS_RGB:
        return info.num_components == 3;
    case JCS_CMYK:
    case JCS_YCCK:
        return info.num_components == 4;
    default:
        return false;
    }
}

}  // namespace

JpegHeader ReadJpegHeader(const uint8_t* data, std::size_t size)
{
    Decompression jpeg(data, size);
    return jpeg.ReadHeader();
}

JpegCheck CheckJpeg(const uint8_t* data, std::size_t size)
{
    Decompression jpeg(data, size);
    const JpegHeader header = jpeg.ReadHeader();
    jpeg_decompress_struct& info = jpeg.Info();
    JpegCheck check;
    check.width = header.width;
    check.height = header.height;
    if (!Embeddable(info))
        return check;
    const bool cmyk = ChooseOutput(info, JCS_EXT_BGR);
    check.colours = cmyk ? JpegColours::Cmyk : info.num_components == 1 ? JpegColours::Grey : JpegColours::Rgb;
    check.transformed = info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_YCCK;
    check.inverted = cmyk && info.saw_Adobe_marker;

    // Every entropy-coded bit is still read at an eighth of the size; only the inverse DCT and
    // the output shrink. The fast inverse DCT and plain upsampling do for pixels thrown away.
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg.Guarded([&info] { jpeg_start_decompress(&info); });
    jpeg.RequireEveryScan();
    const auto row = std::make_unique_for_overwrite<JSAMPLE[]>(std::size_t{info.output_width} *
                                                               static_cast<std::size_t>(info.output_components));
    JSAMPROW rows[] = {row.get()};
    while (info.output_scanline < info.output_height)
        jpeg.Guarded([&info, &rows] { jpeg_read_scanlines(&info, rows, 1); });
    jpeg.Guarded([&info] { jpeg_finish_decompress(&info); });
    check.embeddable = true;
    return check;
}

Bitmap24 DecodeJpeg(const uint8_t* data, std::size_t size)
{
    Decompression jpeg(data, size);
    const JpegHeader header = jpeg.ReadHeader();
    jpeg_decompress_struct& info = jpeg.Info();

    const bool cmyk = ChooseOutput(info, JCS_EXT_BGR);
    jpeg.Guarded([&info] { jpeg_start_decompress(&info); });
    jpeg.RequireEveryScan();

    Bitmap24 bitmap(header.width, header.height);
    if (cmyk)
        ReadCmykRows(jpeg, bitmap);
    else
        ReadBgrRows(jpeg, bitmap);
    jpeg.Guarded([&info] { jpeg_finish_decompress(&info); });
    return bitmap;
}

Bitmap32 DecodeJpeg32(const uint8_t* data, std::size_t size, bool turned)
{
    Decompression jpeg(data, size);
    const JpegHeader header = jpeg.ReadHeader();
    jpeg_decompress_struct& info = jpeg.Info();

    const bool cmyk = ChooseOutput(info, kOpaqueWords);
    jpeg.Guarded([&info] { jpeg_start_decompress(&info); });
    jpeg.RequireEveryScan();

    PixelRowReader reader(jpeg, cmyk);
    if (!turned) {
        Bitmap32 bitmap(header.width, header.height);
        reader.ReadUpTo(info.output_height, [&bitmap](int32_t y) { return bitmap.Row(y); });
        jpeg.Guarded([&info] { jpeg_finish_decompress(&info); });
        return bitmap;
    }
    Bitmap32 bitmap(header.height, header.width);
    Bitmap32 band(header.width, std::min(kTurnBandRows, header.height));
    for (int32_t first = 0; first < header.height; first += band.Height()) {
        const int32_t count = std::min(band.Height(), header.height - first);
        reader.ReadUpTo(static_cast<JDIMENSION>(first + count),
                        [&band, first](int32_t y) { return band.Row(y - first); });
        TurnBandInto(band.Row(0), count, first, bitmap);
    }
    jpeg.Guarded([&info] { jpeg_finish_decompress(&info); });
    return bitmap;
}

}  // namespace orbelin::imaging
