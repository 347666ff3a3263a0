// Prints through the GDI printer port as the picture copy does (resolution, placement, turn,
// title, begin, draw, end; abort on failure), a picture made here rather than decoded: the
// cross build has no libjpeg. What it did goes to standard output, one fact a line, for the
// checker on the Linux side, which reads the job that reached the print queue.
//
//   orbelin_gdi_print_cases copy <pageWidthMm> <pageHeightMm> <pictureWidth> <pictureHeight> <copies>
//   orbelin_gdi_print_cases title picture|latin   (the picture's job title, or a Latin one)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "model/picture_geometry.h"
#include "platform/imaging/bitmap32.h"
#include "platform/imaging/rotate_bitmap32.h"
#include "platform/printing/gdi_printer_port.h"

namespace {

using orbelin::imaging::Bitmap32;
using orbelin::model::DeviceRect;
namespace printing = orbelin::printing;

constexpr char16_t kTitle[] = u"图片打印 ";
constexpr char16_t kLatinTitle[] = u"Orbelin picture ";

// Red in the top-left quarter, blue elsewhere: the quarter shows which way the picture turned.
Bitmap32 MarkedPicture(int32_t width, int32_t height)
{
    Bitmap32 picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const bool marked = x < width / 2 && y < height / 2;
            picture.Row(y)[x] = marked ? Bitmap32::Pixel(230, 20, 20) : Bitmap32::Pixel(20, 20, 230);
        }
    return picture;
}

// One copy, the steps of the picture copy: false when the port failed (the user would see the
// message once).
bool PrintCopy(printing::GdiPrinterPort& port, int32_t pageWidthMm, int32_t pageHeightMm, int32_t width,
               int32_t height, const std::u16string& title)
{
    try {
        const printing::Resolution dpi = port.DeviceResolution();
        const orbelin::model::PicturePlacement placement =
            orbelin::model::PlacePicture(pageWidthMm, pageHeightMm, dpi.dpiX, dpi.dpiY, width, height);
        Bitmap32 picture = MarkedPicture(width, height);
        if (placement.turn)
            orbelin::imaging::RotateBitmap90(picture);
        const orbelin::model::DevicePage area = port.PrintableArea();
        std::printf("resolution %d %d\nprintable %d %d\nbox %d %d %d %d\n", dpi.dpiX, dpi.dpiY, area.width,
                    area.height, placement.rect.Left, placement.rect.Top, placement.rect.Right,
                    placement.rect.Bottom);
        port.SetTitle(title);
        try {
            port.BeginDoc();
            port.StretchDraw(placement.rect, picture);
            port.EndDoc();
        } catch (...) {
            port.Abort();
            throw;
        }
        return true;
    } catch (const std::exception& error) {
        std::printf("failed %s\n", error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    printing::GdiPrinterPort port;
    if (argc == 7 && std::strcmp(argv[1], "copy") == 0) {
        const int copies = std::atoi(argv[6]);
        int failures = 0;
        for (int copy = 0; copy < copies; ++copy)
            failures += PrintCopy(port, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                  std::atoi(argv[5]), kTitle)
                            ? 0
                            : 1;
        std::printf("messages %d\n", failures);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "title") == 0)
        return PrintCopy(port, 210, 297, 40, 30, std::strcmp(argv[2], "latin") == 0 ? kLatinTitle : kTitle) ? 0 : 1;
    std::fprintf(stderr, "usage: orbelin_gdi_print_cases copy PAGE_W_MM PAGE_H_MM WIDTH HEIGHT COPIES | "
                         "title picture|latin\n");
    return 2;
}
