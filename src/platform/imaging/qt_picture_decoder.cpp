/*
 * Turns the bytes of a picture file into RGB pages ready to print. PictureFormatOfName picks a
 * format from the name's ending, and DecodePictureFile holds the content to it: it reads the file
 * once, compares what Qt recognises with the format's row in kFormats, then decodes page by page.
 * Each page passes through InSrgb and then OnWhite, which relies on the 32-bit layout InSrgb
 * leaves. Sizes are added up before each page is decoded, so the pixel limit covers all pages
 * together, and a failure on a later page discards the earlier ones.
 */
#include "platform/imaging/qt_picture_decoder.h"

#include "platform/imaging/jpeg_decoder.h"
#include "platform/imaging/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <string>

namespace orbelin::imaging {
namespace {

struct FormatRow {
    PictureFormat format;
    const char* shownName;  // as the user knows the format
    const char* qtName;     // the name Qt's readers go by
    std::array<const char*, 2> endings;
};

// Endings are in lower case because PictureFormatOfName lowers the name's ending before comparing.
// A format with a single ending repeats it, so both slots can be compared without a null check.
constexpr std::array kFormats{
    FormatRow{PictureFormat::Png, "PNG", "png", {".png", ".png"}},
    FormatRow{PictureFormat::Bmp, "BMP", "bmp", {".bmp", ".bmp"}},
    FormatRow{PictureFormat::Gif, "GIF", "gif", {".gif", ".gif"}},
    FormatRow{PictureFormat::Tiff, "TIFF", "tiff", {".tif", ".tiff"}},
    FormatRow{PictureFormat::WebP, "WebP", "webp", {".webp", ".webp"}},
};

// Needs a row in kFormats for the format passed: the result of the search is dereferenced without
// a test for the end, so a new PictureFormat needs its row too.
const FormatRow& RowOf(PictureFormat format)
{
    return *std::find_if(kFormats.begin(), kFormats.end(),
                         [format](const FormatRow& row) { return row.format == format; });
}

std::string ShownName(const std::filesystem::path& path)
{
    return path.filename().string();
}

[[noreturn]] void FailDamaged(const std::filesystem::path& path, const FormatRow& row, const QString& detail)
{
    throw PictureError(ORBELIN_TRANSLATABLE("Error", "The %1 picture “%2” is damaged or incomplete (%3). Get the "
                                                     "file again, then print it."),
                       {row.shownName, ShownName(path), detail.toStdString()}, kWholeReason);
}

// The pixels as sRGB: a picture without a profile is taken to be sRGB already, as viewers do.
QImage InSrgb(QImage image)
{
    // Both formats hold one QRgb per pixel, which is how OnWhite reads the rows. ARGB32 keeps
    // colours not multiplied by alpha, as the blending there expects.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (image.format() != format)
        image.convertTo(format);
    const QColorSpace space = image.colorSpace();
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return image;
}

// Each pixel laid on white by its opacity; opaque pixels keep their values exactly.
RgbPicture OnWhite(const QImage& image)
{
    RgbPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels = std::make_unique_for_overwrite<uint8_t[]>(picture.ByteCount());
    uint8_t* out = picture.pixels.get();
    const bool alpha = image.format() == QImage::Format_ARGB32;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x];
            // Rounded blend with white: black at opacity 128 gives (0 + 255 * 127 + 127) / 255 =
            // 127. At opacity 255 the white term is 0 and the added 127 is lost in the division,
            // so the value comes back unchanged.
            const unsigned a = alpha ? static_cast<unsigned>(qAlpha(pixel)) : 255U;
            const auto lay = [a](int value) {
                return static_cast<uint8_t>((static_cast<unsigned>(value) * a + 255U * (255U - a) + 127U) / 255U);
            };
            *out++ = lay(qRed(pixel));
            *out++ = lay(qGreen(pixel));
            *out++ = lay(qBlue(pixel));
        }
    }
    return picture;
}

}  // namespace

PictureFormat PictureFormatOfName(const std::filesystem::path& path)
{
    // Takes the part from the last dot on: "Scan.TIFF" becomes ".tiff" and matches, while
    // "scan.png.txt" gives ".txt" and is refused. Only A to Z are lowered, so the result does not
    // depend on the locale.
    std::string ending = path.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (const FormatRow& row : kFormats)
        if (ending == row.endings[0] || ending == row.endings[1])
            return row.format;
    throw PictureError(ORBELIN_TRANSLATABLE("Error", "The name of “%1” gives no picture format this program prints."),
                       {ShownName(path)}, kWholeReason);
}

std::vector<RgbPicture> DecodePictureFile(const std::filesystem::path& path, PictureFormat format)
{
    const FormatRow& row = RowOf(format);
    const FileBytes file = ReadPictureFile(path);
    // fromRawData copies nothing: data and buffer point into file.bytes, so file must be declared
    // before them and outlive the reader.
    const QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(file.bytes.get()), static_cast<qsizetype>(file.size));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);

    // Judged by its content, not by its name.
    if (QImageReader::imageFormat(&buffer) != QByteArray(row.qtName))
        throw PictureError(ORBELIN_TRANSLATABLE("Error", "The file “%1” is not a %2 picture, though its name says "
                                                         "so. Open it with the program it belongs to and print it "
                                                         "from there."),
                           {ShownName(path), row.shownName}, kWholeReason);

    // Qt's own ceiling on one image's memory, above what the pixel limit below lets through.
    QImageReader::setAllocationLimit(static_cast<int>((kMaxJpegPixels * 4) >> 20) + 1);
    QImageReader reader(&buffer, row.qtName);
    reader.setAutoTransform(false);  // the stored pixels, as for JPEG pictures

    // A GIF's later frames are its animation; only a TIFF's later images are pages.
    const int count = format == PictureFormat::Tiff ? std::max(reader.imageCount(), 1) : 1;
    std::vector<RgbPicture> pages;
    // Total over all pages, in 64 bits because a single product can exceed 32: 50000 x 50000 is
    // 2,500,000,000. Two TIFF pages of 10000 x 8000 make 160 million and are refused at the
    // second, though each alone would pass.
    int64_t pixels = 0;
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            FailDamaged(path, row, reader.errorString());
        // Asked before read(), so a picture that claims too much is refused before its pixels are
        // decoded.
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            FailDamaged(path, row, reader.errorString());
        pixels += int64_t{size.width()} * size.height();
        if (pixels > kMaxJpegPixels)
            throw PictureError(ORBELIN_TRANSLATABLE("Error", "The picture “%1” is too large to be printed (%2 x %3 "
                                                             "pixels; at most 134 million in all). Make it smaller in "
                                                             "a picture editor, then print it."),
                               {ShownName(path), std::to_string(size.width()), std::to_string(size.height())},
                               kWholeReason);
        QImage image;
        // The decoded size must equal the one counted above; otherwise the limit would have been
        // checked against a different picture.
        if (!reader.read(&image) || image.isNull() || image.size() != size)
            FailDamaged(path, row, reader.errorString());
        pages.push_back(OnWhite(InSrgb(std::move(image))));
    }
    return pages;
}

}  // namespace orbelin::imaging
