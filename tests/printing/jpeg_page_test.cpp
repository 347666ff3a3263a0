// A picture's own JPEG data printed on a real CUPS scheduler: the job carries the file's bytes
// unchanged, and the page comes out as the same picture drawn from decoded pixels does, in
// every kind of JPEG that goes as it is.
#include "fakes/fake_ui.h"
#include "model/picture_geometry.h"
#include "platform/imaging/jpeg_decoder.h"
#include "platform/printing/pdf_to_cups_printer_port.h"
#include "platform/printing/picture_print.h"
#include "reported_copy.h"
#include "support/private_cups.h"
#include "support/scratch_directory.h"
#include "support/suite_cups.h"
#include "support/test_jpeg.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace orbelin::printing {
namespace {

using testing::JpegKind;
using testing::PrivateCups;
using testing::Rgb;

constexpr int kPrinterDpi = 1200;
constexpr int kRasterDpi = 36;
constexpr int kWidth = 80, kHeight = 60;  // turned on A4

// Four quarters of four colours: shows the turn and the colours alike.
Rgb Quarters(int x, int y)
{
    const bool left = x < kWidth / 2, top = y < kHeight / 2;
    return top ? (left ? Rgb{230, 20, 20} : Rgb{20, 190, 40}) : (left ? Rgb{20, 20, 230} : Rgb{240, 220, 120});
}

struct KindCase {
    const char* name;
    JpegKind kind;
};

const KindCase kKinds[] = {
    {"Colour", JpegKind::Colour},
    {"Progressive", JpegKind::Progressive},
    {"Greyscale", JpegKind::Greyscale},
    {"Cmyk", JpegKind::Cmyk},
    {"CmykAdobeInverted", JpegKind::CmykAdobeInverted},
    {"YcckAdobe", JpegKind::YcckAdobe},
};

void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

// The largest difference of any colour channel, at the centre of each quarter of the picture's
// box, and the mean over the whole page.
struct Difference {
    int quarters = 0;
    double page = 0;
};

Difference Compare(const QImage& a, const QImage& b, const model::DeviceRect& rect)
{
    Difference difference;
    const auto channels = [](QRgb p, QRgb q) {
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    };
    const double toRaster = double(kRasterDpi) / kPrinterDpi, corner = 6.0 / 72 * kRasterDpi;
    for (const double fx : {0.25, 0.75})
        for (const double fy : {0.25, 0.75}) {
            const int x = int(corner + (rect.Left + fx * (rect.Right - rect.Left)) * toRaster);
            const int y = int(corner + (rect.Top + fy * (rect.Bottom - rect.Top)) * toRaster);
            difference.quarters = std::max(difference.quarters, channels(a.pixel(x, y), b.pixel(x, y)));
        }
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += channels(a.pixel(x, y), b.pixel(x, y));
    difference.page = sum / (double(a.width()) * a.height());
    return difference;
}

class JpegPageOnCups : public testing::SuiteCups<::testing::TestWithParam<KindCase>> {
protected:
    testing::ScratchDirectory folder;
    PdfToCupsPrinterPort printer;
    testing::FakeUi ui;
};

TEST_P(JpegPageOnCups, CarriesTheFileUnchangedAndLooksAsTheDecodedPixelsDo)
{
    const std::string jpeg = testing::EncodeJpeg(kWidth, kHeight, GetParam().kind, Quarters);
    const std::string path = folder.File("picture.jpg");
    testing::WriteFile(path, jpeg);
    const int jobsBefore = cups->JobCount();

    testing::PrintReportedCopy(
        printer, ui, [] { QCoreApplication::processEvents(); }, std::filesystem::path(path).u16string(), 210, 297);
    ASSERT_EQ(ui.messages, QStringList());

    // The same picture as pixels, as printers that take no JPEG data get it.
    const model::PicturePlacement placement = model::PlacePicture(210, 297, kPrinterDpi, kPrinterDpi, kWidth, kHeight);
    ASSERT_TRUE(placement.turn);
    const imaging::Bitmap32 pixels =
        imaging::DecodeJpeg32(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size(), placement.turn);
    printer.DeviceResolution();
    printer.BeginDoc();
    printer.StretchDraw(placement.rect, pixels);
    printer.EndDoc();

    const auto jobs = cups->WaitForCapturedJobs(jobsBefore + 2);
    ASSERT_EQ(jobs.size(), jobsBefore + 2);
    QFile captured(jobs[jobsBefore].pdfPath);
    ASSERT_TRUE(captured.open(QIODevice::ReadOnly));
    EXPECT_TRUE(captured.readAll().contains(QByteArray::fromStdString(jpeg)));

    const QImage fromJpeg = testing::RasterisePdf(jobs[jobsBefore].pdfPath, kRasterDpi);
    const QImage fromPixels = testing::RasterisePdf(jobs[jobsBefore + 1].pdfPath, kRasterDpi);
    ASSERT_EQ(fromJpeg.size(), fromPixels.size());
    const Difference difference = Compare(fromJpeg, fromPixels, placement.rect);
    EXPECT_LE(difference.quarters, 8);
    // The pixels are coded once more on their way, so their edges ring a little more.
    EXPECT_LE(difference.page, 4.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegPageOnCups, ::testing::ValuesIn(kKinds),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orbelin::printing
