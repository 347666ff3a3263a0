// The one-page PDF around a picture's JPEG data: a file whose cross references are exact, that
// carries the data unchanged, and whose matrix puts the picture's corners where they belong.
#include "platform/printing/pdf_page_writer.h"

#include "platform/printing/print_error.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace orbelin::printing {
namespace {

// The word endstream sits inside the data on purpose: a carrier that looked for the end by that
// word, not by length, would cut it short. There is no real JPEG header here, so the size and
// colours in the PDF can come only from the JpegCheck passed beside it.
const std::string kJpeg = "\xFF\xD8 stands in for the data, endstream and all \xFF\xD9";

imaging::JpegCheck Picture(imaging::JpegColours colours, bool transformed, bool inverted)
{
    imaging::JpegCheck check;
    check.width = 40;
    check.height = 30;
    check.colours = colours;
    check.transformed = transformed;
    check.inverted = inverted;
    check.embeddable = true;
    return check;
}

// Joins head, image and tail into one string, because the offsets in the cross-reference table
// count from the start of the whole file. The image is appended by pointer and size, so a zero
// byte would not end it.
std::string Whole(const imaging::JpegCheck& picture, const std::u16string& title = u"图片打印 ")
{
    JpegPdfPage page;
    page.paperWidth = 595;
    page.paperHeight = 842;
    // A turned placement: by Apply below, the image's top-left (0, 1) lands at (406.25, 800) and
    // its bottom-right (1, 0) at (6, 499.5). The fractions are exact in binary, so the matrix can
    // be compared as text.
    page.placement = {0, -300.5, 400.25, 0, 6, 800};
    page.picture = picture;
    page.title = title;
    const PdfPieces pieces = WriteJpegPage(page, {reinterpret_cast<const uint8_t*>(kJpeg.data()), kJpeg.size()});
    return pieces.head + std::string(reinterpret_cast<const char*>(pieces.image.data()), pieces.image.size()) +
           pieces.tail;
}

TEST(PdfPageWriter, CrossReferencesPointAtEveryObjectAndTheTable)
{
    const std::string pdf = Whole(Picture(imaging::JpegColours::Rgb, true, false));
    ASSERT_EQ(pdf.rfind("%PDF-1.3\n", 0), 0u);
    ASSERT_TRUE(pdf.ends_with("%%EOF\n"));

    const std::size_t startxref = pdf.rfind("startxref\n");
    // The offset follows the 10 characters of "startxref\n"; stoul stops at the line end after it.
    const std::size_t table = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(table, 12, "xref\n0 8\n000"), 0);
    // Skips the 9 bytes of "xref\n0 8\n". An entry is exactly 20 bytes: a 10-digit offset, a
    // 5-digit generation, the letter, the spaces and the newline. Entry n therefore starts at 20 *
    // n, and entry 0 is the head of the free list.
    const std::string entries = pdf.substr(table + 9, 8 * 20);
    EXPECT_EQ(entries.substr(0, 20), "0000000000 65535 f \n");
    for (int number = 1; number <= 7; ++number) {
        const std::string entry = entries.substr(std::size_t(number) * 20, 20);
        ASSERT_TRUE(entry.ends_with(" 00000 n \n")) << entry;
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        EXPECT_EQ(pdf.substr(offset, std::to_string(number).size() + 6), std::to_string(number) + " 0 obj")
            << "object " << number;
    }
}

TEST(PdfPageWriter, CarriesTheDataUnchangedWithItsLengthAndTheMatrix)
{
    const std::string pdf = Whole(Picture(imaging::JpegColours::Rgb, true, false));
    // The two marker bytes tell the image's stream from one with other content. The 7 added below
    // steps over "stream\n", and the 10 takes in "\nendstream", so an extra or missing byte at the
    // end shows.
    const std::size_t data = pdf.find("stream\n\xFF\xD8");
    ASSERT_NE(data, std::string::npos);
    EXPECT_EQ(pdf.substr(data + 7, kJpeg.size() + 10), kJpeg + "\nendstream");
    EXPECT_NE(pdf.find("/Width 40 /Height 30 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode"
                       " /DecodeParms << /ColorTransform 1 >> /Length " +
                       std::to_string(kJpeg.size()) + " >>"),
              std::string::npos);
    EXPECT_NE(pdf.find("q 0 -300.5 400.25 0 6 800 cm /Im1 Do Q"), std::string::npos);
    EXPECT_NE(pdf.find("/MediaBox [0 0 595 842]"), std::string::npos);
    // UTF-16 in big-endian hex after the byte order mark FEFF; the final 0020 is the title's
    // trailing space, which must survive.
    EXPECT_NE(pdf.find("/Title <FEFF56FE7247625353700020>"), std::string::npos);
}

struct ColourCase {
    const char* name;
    imaging::JpegCheck picture;
    const char* expected;
};

// The expected texts are regular expressions, hence the escaped brackets. [^>]* cannot cross a
// closing >>, which keeps a match within the image's dictionary. Ending at /Length also proves
// absence: Grey has no /DecodeParms, and Rgb and Cmyk have no /Decode.
const ColourCase kColourCases[] = {
    {"Grey", Picture(imaging::JpegColours::Grey, false, false),
     "/DeviceGray /BitsPerComponent 8 /Filter /DCTDecode /Length"},
    {"Rgb", Picture(imaging::JpegColours::Rgb, false, false), "/DeviceRGB [^>]*/ColorTransform 0 >> /Length"},
    {"Cmyk", Picture(imaging::JpegColours::Cmyk, false, false),
     "/DeviceN \\[/Cyan /Magenta /Yellow /Black\\] /DeviceRGB 6 0 R\\] [^>]*/ColorTransform 0 >> /Length"},
    {"AdobeCmyk", Picture(imaging::JpegColours::Cmyk, false, true),
     "/DeviceN [^>]*/ColorTransform 0 >> /Decode \\[1 0 1 0 1 0 1 0\\] /Length"},
    {"Ycck", Picture(imaging::JpegColours::Cmyk, true, true),
     "/DeviceN [^>]*/ColorTransform 1 >> /Decode \\[1 0 1 0 1 0 1 0\\] /Length"},
};

class PdfPageColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PdfPageColours, NameTheColourSpaceTransformAndInversion)
{
    EXPECT_TRUE(std::regex_search(Whole(GetParam().picture), std::regex(GetParam().expected)));
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, PdfPageColours, ::testing::ValuesIn(kColourCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PdfPageWriter, RefusesDataThatCannotGoAsItIs)
{
    imaging::JpegCheck arithmetic = Picture(imaging::JpegColours::Rgb, true, false);
    // Only this flag differs from the picture that the tests above write without trouble, so the
    // refusal comes from it alone.
    arithmetic.embeddable = false;
    EXPECT_THROW(Whole(arithmetic), PrintError);
}

// Where the image's unit square corners land: (u, v) with v = 1 the image's top row.
struct Point {
    double x, y;
};
// Multiplies the row (u, v, 1) by the matrix, as PDF's cm operator defines it.
Point Apply(const PdfMatrix& m, double u, double v)
{
    return {m.a * u + m.c * v + m.e, m.b * u + m.d * v + m.f};
}

TEST(PdfPlacement, BoxInDevicePixelsBecomesPointsFromThePrintableCorner)
{
    // 1200 dpi, the printable area 6 points in; the box 1200 x 600 pixels at (120, 240).
    const PdfPageFrame frame{842, 6, 6, 1200, 1200};
    const model::DeviceRect box{120, 240, 1320, 840};
    const PdfMatrix upright = PlaceImage(frame, box, false);
    const Point topLeft = Apply(upright, 0, 1), bottomRight = Apply(upright, 1, 0);
    // A pixel is 72 / 1200 = 0.06 points, so left 120 gives 7.2 and top 240 gives 14.4. PDF's y
    // grows upwards, so distances from the top are taken off the page height: 842 - 6 - 14.4 =
    // 821.6.
    EXPECT_DOUBLE_EQ(topLeft.x, 6 + 7.2);
    EXPECT_DOUBLE_EQ(topLeft.y, 842 - 6 - 14.4);
    EXPECT_DOUBLE_EQ(bottomRight.x, 6 + 79.2);
    EXPECT_DOUBLE_EQ(bottomRight.y, 842 - 6 - 50.4);

    // Turned clockwise: the image's top-left corner at the box's top right, its bottom-left
    // corner at the box's top left, its bottom-right corner at the box's bottom left.
    const PdfMatrix turned = PlaceImage(frame, box, true);
    // Three corners settle all six numbers of the matrix, so the fourth needs no check. The
    // expected values reuse the upright corners, which were compared with plain numbers first: the
    // old top-left must land at (85.2, 821.6).
    const Point oldTopLeft = Apply(turned, 0, 1), oldBottomLeft = Apply(turned, 0, 0),
                oldBottomRight = Apply(turned, 1, 0);
    EXPECT_DOUBLE_EQ(oldTopLeft.x, bottomRight.x);
    EXPECT_DOUBLE_EQ(oldTopLeft.y, topLeft.y);
    EXPECT_DOUBLE_EQ(oldBottomLeft.x, topLeft.x);
    EXPECT_DOUBLE_EQ(oldBottomLeft.y, topLeft.y);
    EXPECT_DOUBLE_EQ(oldBottomRight.x, topLeft.x);
    EXPECT_DOUBLE_EQ(oldBottomRight.y, bottomRight.y);
}

}  // namespace
}  // namespace orbelin::printing
