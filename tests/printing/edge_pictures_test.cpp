// Pictures at the edges of what printing meets: one pixel, one pixel wide and very tall, a
// camera-sized picture, a header that claims more pixels than we decode, and the greyscale,
// CMYK and progressive forms, each turned and not turned on its way to the printer.
#include "fake_printer_port.h"
#include "fakes/fake_ui.h"
#include "platform/printing/picture_print.h"
#include "reported_copy.h"
#include "support/scratch_directory.h"
#include "support/test_jpeg.h"

#include <gtest/gtest.h>

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace orbelin::printing {
namespace {

using testing::JpegKind;
using testing::Rgb;

constexpr Rgb kLight{240, 240, 240};
constexpr Rgb kDark{20, 20, 20};

enum class Where { Nowhere, TopLeft, TopRight };

struct EdgeCase {
    const char* name;
    int width, height;
    JpegKind kind;
    bool markTopLeft;             // the top-left quarter light, the rest dark; else all light (colour only)
    int drawnWidth, drawnHeight;  // the picture's pixels as the printer gets them
    Where light;                  // where the light quarter is then
};

// An A4 page at 600 dpi is taller than wide: pictures wider than tall are turned.
const EdgeCase kEdgeCases[] = {
    {"OnePixel", 1, 1, JpegKind::Colour, false, 1, 1, Where::Nowhere},
    {"OneByThirtyThousand", 1, 30000, JpegKind::Colour, false, 1, 30000, Where::Nowhere},
    {"ThirtyThousandByOne", 30000, 1, JpegKind::Colour, false, 1, 30000, Where::Nowhere},
    {"TwelveThousandByEightThousand", 12000, 8000, JpegKind::Colour, false, 8000, 12000, Where::Nowhere},
    {"ProgressiveTurned", 40, 30, JpegKind::Progressive, true, 30, 40, Where::TopRight},
    {"GreyscaleTurned", 40, 30, JpegKind::Greyscale, true, 30, 40, Where::TopRight},
    {"GreyscaleUpright", 30, 40, JpegKind::Greyscale, true, 30, 40, Where::TopLeft},
    {"CmykTurned", 40, 30, JpegKind::Cmyk, true, 30, 40, Where::TopRight},
    {"CmykUpright", 30, 40, JpegKind::Cmyk, true, 30, 40, Where::TopLeft},
    {"AdobeCmykTurned", 40, 30, JpegKind::CmykAdobeInverted, true, 30, 40, Where::TopRight},
    {"YcckUpright", 30, 40, JpegKind::YcckAdobe, true, 30, 40, Where::TopLeft},
};

// One light colour throughout, straight through libjpeg: a camera-sized picture in a quarter
// of a second, where painting it pixel by pixel takes many.
std::string SolidJpeg(int width, int height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * 3, kLight.r);
    JSAMPROW rows[] = {row.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.name;
}

bool LightAt(const imaging::Bitmap32& bitmap, double fx, double fy)
{
    const uint32_t pixel = bitmap.Row(int32_t(fy * bitmap.Height()))[int32_t(fx * bitmap.Width())];  // 0xffRRGGBB
    return (pixel >> 16 & 0xff) > 128 && (pixel >> 8 & 0xff) > 128 && (pixel & 0xff) > 128;
}

class EdgePictures : public ::testing::TestWithParam<EdgeCase> {
protected:
    testing::ScratchDirectory folder;
    testing::FakePrinterPort printer;
    testing::FakeUi ui;
};

TEST_P(EdgePictures, ReachThePrinterWholeAndTheRightWayUp)
{
    const EdgeCase& c = GetParam();
    const std::string path = folder.File("picture.jpg");
    const int width = c.width, height = c.height;
    const bool mark = c.markTopLeft;
    testing::WriteFile(
        path, mark ? testing::EncodeJpeg(width, height, c.kind,
                                         [=](int x, int y) { return x < width / 2 && y < height / 2 ? kLight : kDark; })
                   : SolidJpeg(width, height));

    testing::PrintReportedCopy(
        printer, ui, [] {}, std::filesystem::path(path).u16string(), 210, 297);

    ASSERT_EQ(ui.messages, QStringList());
    ASSERT_EQ(printer.calls.last(), "EndDoc");
    const imaging::Bitmap32& drawn = printer.drawnPicture;
    ASSERT_EQ(drawn.Width(), c.drawnWidth);
    ASSERT_EQ(drawn.Height(), c.drawnHeight);
    if (c.light == Where::Nowhere) {
        EXPECT_TRUE(LightAt(drawn, 0, 0));
        EXPECT_TRUE(LightAt(drawn, 0.99, 0.99));
        return;
    }
    EXPECT_EQ(LightAt(drawn, 0.25, 0.25), c.light == Where::TopLeft);
    EXPECT_EQ(LightAt(drawn, 0.75, 0.25), c.light == Where::TopRight);
    EXPECT_FALSE(LightAt(drawn, 0.25, 0.75));
    EXPECT_FALSE(LightAt(drawn, 0.75, 0.75));
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgePictures, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(EdgePicture, HeaderClaimingSixtyThousandSquaredGetsTheMessageBeforeAnyJob)
{
    // 3.6 billion pixels would need 10.8 GB decoded; the load refuses it from the header, above
    // imaging::kMaxJpegPixels, so nothing of that size is ever allocated.
    testing::ScratchDirectory folder;
    testing::FakePrinterPort printer;
    testing::FakeUi ui;
    std::string jpeg = testing::EncodeJpeg(16, 16, JpegKind::Colour, [](int, int) { return kLight; });
    testing::PatchFrameSize(jpeg, 60000, 60000);
    const std::string path = folder.File("claims.jpg");
    testing::WriteFile(path, jpeg);

    testing::PrintReportedCopy(
        printer, ui, [] {}, std::filesystem::path(path).u16string(), 210, 297);
    testing::PrintReportedCopy(
        printer, ui, [] {}, std::filesystem::path(path).u16string(), 210, 297);

    const QString message = testing::kCopyFailed;
    EXPECT_EQ(ui.messages, (QStringList{message, message}));
    EXPECT_EQ(printer.calls, (QStringList{"DeviceResolution", "DeviceResolution"}));
}

}  // namespace
}  // namespace orbelin::printing
