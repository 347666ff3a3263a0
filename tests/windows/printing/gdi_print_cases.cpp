// Prints JPEG pictures through the GDI printer port exactly as the program's picture copy does
// (PrintPictureCopy: decode, turn, place, title, begin, draw, end; cancel on failure). What it
// did goes to standard output, one fact a line, for the checker on the Linux side, which reads
// the jobs that reached the print queue.
//
//   orbelin_gdi_print_cases copy <pageWidthMm> <pageHeightMm> <pictureWidth> <pictureHeight> <copies>
//   orbelin_gdi_print_cases notjpeg <copies>          (a text file named .jpg)
//   orbelin_gdi_print_cases file <path> <copies>      (a picture of the caller's, on A4)
//   orbelin_gdi_print_cases title picture|latin       (the picture's job title, or a Latin one)
#include "model/picture_geometry.h"
#include "platform/printing/gdi_printer_port.h"
#include "platform/printing/picture_print.h"
#include "support/test_jpeg.h"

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
