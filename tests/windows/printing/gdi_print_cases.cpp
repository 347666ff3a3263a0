// Prints JPEG pictures through the GDI printer port exactly as the program's picture copy does
// (PrintPictureCopy: decode, turn, place, title, begin, draw, end; cancel on failure). What it
// did goes to standard output, one fact a line, for the checker on the Linux side, which reads
// the jobs that reached the print queue.
//
//   orbelin_gdi_print_cases copy <pageWidthMm> <pageHeightMm> <pictureWidth> <pictureHeight> <copies>
//   orbelin_gdi_print_cases notjpeg <copies>          (a text file named .jpg)
//   orbelin_gdi_print_cases file <path> <copies>      (a picture of the caller's, on A4)
//   orbelin_gdi_print_cases title picture|latin       (the picture's job title, or a Latin one)
//   orbelin_gdi_print_cases png|tiff <copies>         (a PNG, or a TIFF of two pages, on A4)
#include "model/picture_geometry.h"
#include "platform/printing/gdi_printer_port.h"
#include "platform/printing/picture_file_print.h"
#include "platform/printing/picture_print.h"
#include "support/test_jpeg.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace {

namespace printing = orbelin::printing;
using orbelin::testing::Rgb;

constexpr char16_t kLatinTitle[] = u"Orbelin picture ";

// Red in the top-left quarter, blue elsewhere: the quarter shows which way the picture turned.
std::filesystem::path MarkedPicture(int32_t width, int32_t height)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("orbelin-marked-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    orbelin::testing::WriteFile(
        path, orbelin::testing::EncodeJpeg(width, height, orbelin::testing::JpegKind::Colour, [&](int x, int y) {
            return x < width / 2 && y < height / 2 ? Rgb{230, 20, 20} : Rgb{20, 20, 230};
        }));
    return path;
}

// The copies as the main window prints them: each failure is one message for the user.
int PrintCopies(printing::GdiPrinterPort& port, const std::filesystem::path& path, int32_t pageWidthMm,
                int32_t pageHeightMm, int copies)
{
    int messages = 0;
    for (int copy = 0; copy < copies; ++copy) {
        const auto started = std::chrono::steady_clock::now();
        try {
            printing::PrintPictureCopy(
                port, [] {}, path.u16string(), pageWidthMm, pageHeightMm);
            std::printf("printed in %.0f ms\n",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        } catch (const std::exception& error) {
            std::printf("failed %s\n", error.what());
            ++messages;
        }
    }
    std::printf("messages %d\n", messages);
    return 0;
}

// Big-endian and little-endian numbers into a file's bytes.
void Put32Be(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(value >> shift & 0xff);
}

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xff);
}

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xffffffffU;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320U : crc >> 1;
    }
    return ~crc;
}

Rgb Marked(int x, int y, int width, int height)
{
    return x < width / 2 && y < height / 2 ? Rgb{230, 20, 20} : Rgb{20, 20, 230};
}

// A PNG of 8-bit RGB in stored (uncompressed) deflate blocks: no compressor needed.
std::filesystem::path WritePng(int width, int height)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) {
            const Rgb c = Marked(x, y, width, height);
            raw += char(c.r), raw += char(c.g), raw += char(c.b);
        }
    }
    std::string zlib = "\x78\x01";
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        zlib += char(at + length == raw.size() ? 1 : 0);
        PutLe(zlib, uint32_t(length), 2);
        PutLe(zlib, uint32_t(~length & 0xffff), 2);
        zlib += raw.substr(at, length);
    }
    uint32_t a = 1, b = 0;
    for (const char c : raw)
        a = (a + uint8_t(c)) % 65521, b = (b + a) % 65521;
    Put32Be(zlib, b << 16 | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    const auto chunk = [&png](const std::string& type, const std::string& data) {
        Put32Be(png, uint32_t(data.size()));
        png += type + data;
        Put32Be(png, Crc32(type + data));
    };
    std::string header;
    Put32Be(header, uint32_t(width));
    Put32Be(header, uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);
    chunk("IHDR", header);
    chunk("IDAT", zlib);
    chunk("IEND", "");
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orbelin-marked.png";
    orbelin::testing::WriteFile(path, png);
    return path;
}

// A little-endian TIFF of `pages` uncompressed 8-bit RGB pages.
std::filesystem::path WriteTiff(int width, int height, int pages)
{
    std::string tiff("II*\0", 4);
    PutLe(tiff, 8, 4);
    for (int page = 0; page < pages; ++page) {
        constexpr int kEntries = 9;
        const uint32_t ifd = uint32_t(tiff.size()), bitsAt = ifd + 2 + kEntries * 12 + 4, stripAt = bitsAt + 6;
        const uint32_t stripBytes = uint32_t(width * height * 3);
        PutLe(tiff, kEntries, 2);
        const auto entry = [&tiff](uint32_t tag, uint32_t type, uint32_t count, uint32_t value) {
            PutLe(tiff, tag, 2), PutLe(tiff, type, 2), PutLe(tiff, count, 4), PutLe(tiff, value, 4);
        };
        entry(256, 4, 1, uint32_t(width));
        entry(257, 4, 1, uint32_t(height));
        entry(258, 3, 3, bitsAt);
        entry(259, 3, 1, 1);
        entry(262, 3, 1, 2);
        entry(273, 4, 1, stripAt);
        entry(277, 3, 1, 3);
        entry(278, 4, 1, uint32_t(height));
        entry(279, 4, 1, stripBytes);
        PutLe(tiff, page + 1 < pages ? stripAt + stripBytes : 0, 4);
        PutLe(tiff, 8, 2), PutLe(tiff, 8, 2), PutLe(tiff, 8, 2);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgb c = Marked(x, y, width, height);
                tiff += char(c.r), tiff += char(c.g), tiff += char(c.b);
            }
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orbelin-pages.tif";
    orbelin::testing::WriteFile(path, tiff);
    return path;
}

int PrintFileCopies(printing::GdiPrinterPort& port, const std::filesystem::path& path, int copies)
{
    int failures = 0;
    for (int copy = 0; copy < copies; ++copy)
        try {
            printing::PrintPictureFileCopy(
                port, [] {}, path.u16string(), 210, 297);
        } catch (const std::exception& error) {
            std::printf("failed %s\n", error.what());
            ++failures;
        }
    std::printf("messages %d\n", failures);
    return 0;
}

// Where the geometry puts the picture at the printer's resolution, for the checker.
void ReportPlacement(printing::GdiPrinterPort& port, int32_t pageWidthMm, int32_t pageHeightMm, int32_t width,
                     int32_t height)
{
    try {
        const printing::Resolution dpi = port.DeviceResolution();
        const orbelin::model::PicturePlacement placement =
            orbelin::model::PlacePicture(pageWidthMm, pageHeightMm, dpi.dpiX, dpi.dpiY, width, height);
        std::printf("resolution %d %d\nbox %d %d %d %d\n", dpi.dpiX, dpi.dpiY, placement.rect.Left, placement.rect.Top,
                    placement.rect.Right, placement.rect.Bottom);
    } catch (const std::exception& error) {
        std::printf("resolution none (%s)\n", error.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    printing::GdiPrinterPort port;
    if (argc == 7 && std::strcmp(argv[1], "copy") == 0) {
        const int32_t pageWidth = std::atoi(argv[2]), pageHeight = std::atoi(argv[3]);
        const int32_t width = std::atoi(argv[4]), height = std::atoi(argv[5]);
        ReportPlacement(port, pageWidth, pageHeight, width, height);
        return PrintCopies(port, MarkedPicture(width, height), pageWidth, pageHeight, std::atoi(argv[6]));
    }
    if (argc == 3 && std::strcmp(argv[1], "notjpeg") == 0) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "orbelin-not-a-picture.jpg";
        orbelin::testing::WriteFile(path, "This is a letter, not a picture.\r\n");
        return PrintCopies(port, path, 210, 297, std::atoi(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "png") == 0)
        return PrintFileCopies(port, WritePng(800, 600), std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "tiff") == 0)
        return PrintFileCopies(port, WriteTiff(800, 600, 2), std::atoi(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "file") == 0)
        return PrintCopies(port, std::filesystem::u8path(argv[2]), 210, 297, std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "title") == 0) {
        // The port's own steps, so that the title can be another than the picture copy's.
        try {
            port.DeviceResolution();
            port.SetTitle(std::strcmp(argv[2], "latin") == 0 ? kLatinTitle : printing::kPictureJobTitle);
            orbelin::imaging::Bitmap32 grey(40, 30);
            for (int32_t y = 0; y < grey.Height(); ++y)
                for (int32_t x = 0; x < grey.Width(); ++x)
                    grey.Row(y)[x] = orbelin::imaging::Bitmap32::Pixel(128, 128, 128);
            port.BeginDoc();
            port.StretchDraw({0, 0, 40, 30}, grey);
            port.EndDoc();
            return 0;
        } catch (const std::exception& error) {
            std::printf("failed %s\n", error.what());
            port.Abort();
            return 1;
        }
    }
    std::fprintf(stderr,
                 "usage: orbelin_gdi_print_cases copy PAGE_W_MM PAGE_H_MM WIDTH HEIGHT COPIES | notjpeg COPIES | "
                 "file PATH COPIES | title picture|latin\n");
    return 2;
}
