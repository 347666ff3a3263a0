// Pictures of the common formats other than JPEG, printed through the PDF-to-CUPS port on a
// private scheduler: each copy one job, a page per picture page, the pixels on the page as the
// file holds them (laid on white), and a hostile file refused with its reason and no job.
#include "gif_tiff_writers.h"
#include "model/errors.h"
#include "platform/printing/pdf_to_cups_printer_port.h"
#include "platform/printing/picture_file_print.h"
#include "support/private_cups.h"
#include "support/scratch_directory.h"
#include "support/suite_cups.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orbelin::printing {
namespace {

constexpr int32_t kA4Width = 210, kA4Height = 297;
const QString kTitle = QString::fromStdU16String(u"图片打印 ");

struct Format {
    const char* name;    // Qt's writer
    const char* ending;  // of the file's name
    int pages;           // written, one image each
    bool alpha;          // whether the format keeps transparency
    bool lossless;       // whether the page must hold the decoded pixels exactly
};

void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.ending;
}

// Wide, so that it is turned on a portrait page: red on the left, blue on the right, the top
// right quarter transparent where the format allows, page n's bottom left green by n.
QImage Picture(bool alpha, int page)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb colour = x < 32 ? qRgb(230, 20, 20) : qRgb(20, 20, 230);
            if (x < 32 && y >= 16)
                colour = qRgb(20, 100 + 60 * page, 20);
            if (alpha && x >= 32 && y < 16)
                colour = qRgba(0, 0, 0, 0);
            image.setPixel(x, y, colour);
        }
    return alpha ? image : image.convertToFormat(QImage::Format_RGB32);
}

// A GIF has a second frame (its animation, never printed) as a TIFF has a second page.
QByteArray Encode(const Format& format)
{
    if (format.name == std::string("gif"))
        return testing::EncodeGif({Picture(format.alpha, 0), Picture(format.alpha, 1)});
    if (format.name == std::string("tiff")) {
        QList<QImage> pages;
        for (int page = 0; page < format.pages; ++page)
            pages.append(Picture(format.alpha, page));
        return testing::EncodeTiff(pages);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.name);
    writer.setQuality(100);  // WebP's lossless
    for (int page = 0; page < format.pages; ++page)
        if (!writer.write(Picture(format.alpha, page)))
            ADD_FAILURE() << writer.errorString().toStdString();
    return bytes;
}

struct PageImage {
    int width = 0;
    int height = 0;
    std::string rgb;
    QRgb At(int x, int y) const
    {
        const auto* p = reinterpret_cast<const uint8_t*>(rgb.data()) + (std::size_t(y) * width + x) * 3;
        return qRgb(p[0], p[1], p[2]);
    }
};

// The one image of each page of the captured job, decoded from its stream.
std::vector<PageImage> PageImages(const QString& pdfPath)
{
    QPDF pdf;
    pdf.processFile(pdfPath.toLocal8Bit().constData());
    std::vector<PageImage> images;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
        for (auto& [name, image] : page.getImages()) {
            PageImage decoded;
            decoded.width = image.getDict().getKey("/Width").getIntValueAsInt();
            decoded.height = image.getDict().getKey("/Height").getIntValueAsInt();
            EXPECT_EQ(image.getDict().getKey("/Filter").unparse(), "/FlateDecode");
            const auto data = image.getStreamData(qpdf_dl_all);
            decoded.rgb.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            images.push_back(decoded);
        }
    return images;
}

bool Near(QRgb actual, QRgb expected, int tolerance = 6)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

class PictureFormatsOnCups : public testing::SuiteCups<> {
protected:
    std::u16string Write(const std::string& name, const QByteArray& bytes)
    {
        const std::string path = folder.File(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return std::filesystem::path(path).u16string();
    }
    void Print(const std::u16string& path)
    {
        PrintPictureFileCopy(
            printer, [] { QCoreApplication::processEvents(); }, path, kA4Width, kA4Height);
    }

    testing::ScratchDirectory folder;
    PdfToCupsPrinterPort printer;
};

class EachFormat : public PictureFormatsOnCups, public ::testing::WithParamInterface<Format> {};

TEST_P(EachFormat, CopyIsOneJobOfItsPagesWithTheFilesColoursOnWhiteTurned)
{
    const Format& format = GetParam();
    const QByteArray bytes = Encode(format);
    const std::u16string path = Write(std::string("picture.") + format.ending, bytes);
    const int before = cups->JobCount();
    for (int copy = 0; copy < 2; ++copy)
        Print(path);
    const auto jobs = cups->WaitForCapturedJobs(before + 2);
    ASSERT_EQ(jobs.size(), before + 2);
    EXPECT_EQ(jobs.last().title, kTitle);

    const std::vector<PageImage> images = PageImages(jobs.last().pdfPath);
    ASSERT_EQ(images.size(), std::size_t(format.pages));
    for (int page = 0; page < format.pages; ++page) {
        const PageImage& image = images[std::size_t(page)];
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 32);
        EXPECT_TRUE(Near(image.At(8, 4), qRgb(230, 20, 20)));
        EXPECT_TRUE(Near(image.At(8, 28), qRgb(20, 100 + 60 * page, 20))) << "page " << page;
        EXPECT_TRUE(Near(image.At(56, 28), qRgb(20, 20, 230)));
        EXPECT_TRUE(Near(image.At(56, 4), format.alpha ? qRgb(255, 255, 255) : qRgb(20, 20, 230)));
    }
    if (format.lossless) {
        // Every pixel as the file decodes, transparency on white.
        const QImage source = QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
        QImage onWhite(source.size(), QImage::Format_RGB888);
        onWhite.fill(Qt::white);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (qAlpha(source.pixel(x, y)) == 255)
                    onWhite.setPixel(x, y, source.pixel(x, y));
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                ASSERT_EQ(images[0].At(x, y), onWhite.pixel(x, y)) << x << "," << y;
    }

    // Wide on a portrait page: turned, so taller than wide where it landed.
    const QImage raster = testing::RasterisePdf(jobs.last().pdfPath, 36);
    int left = raster.width(), right = 0, top = raster.height(), bottom = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (std::min({qRed(raster.pixel(x, y)), qGreen(raster.pixel(x, y)), qBlue(raster.pixel(x, y))}) < 200) {
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(bottom - top, (right - left) * 3 / 2) << "turned to lie along the page's height";
}

INSTANTIATE_TEST_SUITE_P(PictureFormats, EachFormat,
                         ::testing::Values(Format{"png", "png", 1, true, true}, Format{"bmp", "bmp", 1, false, true},
                                           Format{"gif", "gif", 1, true, true}, Format{"tiff", "tif", 2, true, true},
                                           Format{"webp", "webp", 1, true, false}));

// A picture in Adobe RGB (its profile embedded) lands on the page in sRGB, as its profile says.
TEST_F(PictureFormatsOnCups, EmbeddedColourProfileIsConvertedToTheRgbOfThePage)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(40, 160, 90));
    picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "png"));
    const QRgb inSrgb = picture.convertedToColorSpace(QColorSpace(QColorSpace::SRgb)).pixel(0, 0);
    ASSERT_FALSE(Near(inSrgb, qRgb(40, 160, 90), 10)) << "the two spaces must differ for this colour";

    const int before = cups->JobCount();
    Print(Write("adobe.png", bytes));
    const auto jobs = cups->WaitForCapturedJobs(before + 1);
    ASSERT_EQ(jobs.size(), before + 1);
    const std::vector<PageImage> images = PageImages(jobs.last().pdfPath);
    ASSERT_EQ(images.size(), 1U);
    EXPECT_TRUE(Near(images[0].At(4, 4), inSrgb, 1)) << std::hex << images[0].At(4, 4) << " for " << inSrgb;
}

struct Hostile {
    const char* name;
    const char* file;
    QByteArray (*bytes)();
    const char* reason;
};

void PrintTo(const Hostile& hostile, std::ostream* out)
{
    *out << hostile.name;
}

QByteArray WholePng()
{
    return Encode(Format{"png", "png", 1, true, true});
}

// A whole PNG whose header claims 50000 x 50000 pixels (its checksum mended to match).
QByteArray HugePng()
{
    QByteArray png = WholePng();
    const auto put32 = [&png](int at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(value >> (8 * (3 - i)) & 0xff);
    };
    // The signature, then IHDR: length, type, width, height, ..., its CRC over type and data.
    put32(16, 50000), put32(20, 50000);
    put32(29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.constData()) + 12, 17)));
    return png;
}

class HostileFile : public PictureFormatsOnCups, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileFile, GivesItsReasonAndNoJob)
{
    const Hostile& hostile = GetParam();
    const std::u16string path = Write(hostile.file, hostile.bytes());
    const int before = cups->JobCount();
    try {
        Print(path);
        FAIL() << "printed";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(hostile.reason), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(hostile.file), std::string::npos) << error.what();
        EXPECT_TRUE(error.StandsAlone());
    }
    EXPECT_EQ(cups->JobCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    PictureFormats, HostileFile,
    ::testing::Values(Hostile{"CutShort", "cut.png", [] { return WholePng().left(WholePng().size() / 2); }, "damaged"},
                      Hostile{"HugeDeclaredSize", "huge.png", HugePng, "too large"},
                      Hostile{"JpegNamedPng", "photo.png",
                              [] {
                                  return Encode(Format{"jpeg", "jpg", 1, false, false});
                              },
                              "is not a PNG picture"},
                      Hostile{"Empty", "empty.gif", [] { return QByteArray(); }, "is not a GIF picture"}),
    [](const ::testing::TestParamInfo<Hostile>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orbelin::printing
