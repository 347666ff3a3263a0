/*
 * Encodes synthetic JPEG images with libjpeg, asking a callback for the colour of each pixel, and
 * can alter the size an encoded image declares. The public encoders both run through one routine
 * that sets up the compressor for the wanted kind, converts each pixel to that kind's samples and
 * collects the output in memory. A scan script, when given, replaces libjpeg's own choice of
 * scans. Errors inside libjpeg end the process, while a bad scan count, a missing frame header or
 * a failed file write throws.
 */
#include "support/test_jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace orbelin::testing {
namespace {

int Components(JpegKind kind)
{
    switch (kind) {
    case JpegKind::Greyscale:
        return 1;
    case JpegKind::Cmyk:
    case JpegKind::CmykAdobeInverted:
    case JpegKind::YcckAdobe:
        return 4;
    default:
        return 3;
    }
}

void StoreSample(JpegKind kind, Rgb colour, uint8_t* out)
{
    switch (kind) {
    case JpegKind::Greyscale:
        // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
        // 1000 = 76.
        out[0] = static_cast<uint8_t>((colour.r * 299 + colour.g * 587 + colour.b * 114 + 500) / 1000);
        return;
    case JpegKind::Cmyk:
        // Here 0 means no ink, so each ink is the complement of its colour and black stays unused.
        out[0] = static_cast<uint8_t>(255 - colour.r);
        out[1] = static_cast<uint8_t>(255 - colour.g);
        out[2] = static_cast<uint8_t>(255 - colour.b);
        out[3] = 0;
        return;
    case JpegKind::CmykAdobeInverted:
    case JpegKind::YcckAdobe:
        // In the inverted convention 255 means no ink, so the complement of each ink is the RGB
        // value itself, and 255 in the last channel means no black.
        out[0] = colour.r;
        out[1] = colour.g;
        out[2] = colour.b;
        out[3] = 255;
        return;
    default:
        out[0] = colour.r;
        out[1] = colour.g;
        out[2] = colour.b;
    }
}

// libjpeg requires that error_exit never return to it, hence the abort once the message is
// printed.
[[noreturn]] void Fail(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "test JPEG encoder: %s\n", message);
    std::abort();
}

// A progressive script for one component in exactly `count` scans: the DC coefficients in
// one scan, then each AC coefficient in a band of its own, sent first without its lowest bits
// and then refined a bit at a time. Coefficient k gets one scan for its first bits and one for
// each of its `depth` refinements, the depths spread so that the scans add up to `count`.
std::vector<jpeg_scan_info> ScanScript(int count)
{
    constexpr int kAcCoefficients = DCTSIZE2 - 1;
    constexpr int kMaxDepth = 10;  // libjpeg's largest Al for 8-bit samples
    // The limits are 1 + 63 = 64 scans, with no refinements, and 1 + 63 * 11 = 694, with ten for
    // every AC coefficient.
    if (count < 1 + kAcCoefficients || count > 1 + kAcCoefficients * (kMaxDepth + 1))
        throw std::invalid_argument("no script of that many scans");
    // The DC scan has to come first: libjpeg rejects a progressive script that sends a component's
    // AC coefficients before its DC.
    std::vector<jpeg_scan_info> script{{1, {0}, 0, 0, 0, 0}};
    const int acScans = count - 1;
    for (int k = 1; k <= kAcCoefficients; ++k) {
        // For 100 scans, 99 are left for AC: 99 / 63 - 1 = 0 refinements each, and the remainder
        // of 36 gives coefficients 1 to 36 one more. That makes 36 * 2 + 27 * 1 = 99.
        const int depth = acScans / kAcCoefficients - 1 + (k <= acScans % kAcCoefficients ? 1 : 0);
        script.push_back({1, {0}, k, k, 0, depth});
        // Each refinement names the previous low bit and sends the next one down, ending at bit 0
        // so that the coefficient is complete.
        for (int al = depth - 1; al >= 0; --al)
            script.push_back({1, {0}, k, k, al + 1, al});
    }
    return script;
}

std::string Encode(int width, int height, JpegKind kind, const std::function<Rgb(int x, int y)>& colourAt, int quality,
                   const std::vector<jpeg_scan_info>& script)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = Fail;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = Components(kind);
    // Must be set before jpeg_set_defaults, which derives the file's colour space and component
    // settings from it.
    info.in_color_space = kind == JpegKind::Greyscale ? JCS_GRAYSCALE : info.input_components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The input stays CMYK; libjpeg converts it to YCCK while compressing.
    if (kind == JpegKind::YcckAdobe)
        jpeg_set_colorspace(&info, JCS_YCCK);
    // libjpeg turns the Adobe marker on for CMYK output by default; the inverted kind keeps it,
    // the plain one goes without.
    if (kind == JpegKind::Cmyk)
        info.write_Adobe_marker = FALSE;
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&info);
    if (kind == JpegKind::Arithmetic)
        info.arith_code = TRUE;
    if (!script.empty()) {
        // libjpeg keeps only the pointer, so the script must outlive the compression; it belongs
        // to the caller.
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }

    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(info.input_components));
    // jpeg_write_scanlines advances next_scanline, which is what moves this loop on.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            StoreSample(kind, colourAt(x, y), &row[static_cast<std::size_t>(x * info.input_components)]);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress. The buffer is malloc'ed by
    // libjpeg and left to the caller, so it is copied and then freed here.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    jpeg_destroy_compress(&info);
    return bytes;
}

}  // namespace

std::string EncodeJpeg(int width, int height, JpegKind kind, const std::function<Rgb(int x, int y)>& colourAt,
                       int quality)
{
    return Encode(width, height, kind, colourAt, quality, {});
}

std::string EncodeJpegInScans(int width, int height, int scans, const std::function<Rgb(int x, int y)>& colourAt)
{
    // Greyscale, because the script describes a single component.
    return Encode(width, height, JpegKind::Greyscale, colourAt, 95, ScanScript(scans));
}

void PatchFrameSize(std::string& jpeg, int width, int height)
{
    // Walks the marker segments after SOI up to the first frame header.
    std::size_t at = 2;
    // The nine bytes from the 0xFF on hold the marker (0-1), the segment length (2-3), the sample
    // precision (4), the height (5-6) and the width (7-8), the last two high byte first. Only
    // these size bytes change; the compressed data stays as it was.
    while (at + 9 < jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            jpeg[at + 5] = static_cast<char>(height >> 8);
            jpeg[at + 6] = static_cast<char>(height & 0xFF);
            jpeg[at + 7] = static_cast<char>(width >> 8);
            jpeg[at + 8] = static_cast<char>(width & 0xFF);
            return;
        }
        const std::size_t length =
            static_cast<std::size_t>(static_cast<uint8_t>(jpeg[at + 2]) << 8) + static_cast<uint8_t>(jpeg[at + 3]);
        // The stored length counts its own two bytes but not the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        at += 2 + length;
    }
    throw std::runtime_error("no frame header");
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace orbelin::testing
