#include "platform/printing/pdf_page_writer.h"

#include "platform/printing/print_error.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdio>

namespace orbelin::printing {
namespace {

// Catalog, page tree, page, content stream, document information, the CMYK conversion, image:
// the image last, so that everything after its data is the cross-reference table and trailer.
constexpr int kObjects = 7;
constexpr int kCmykToRgbObject = 6;
constexpr int kImageObject = 7;

// CMYK as we convert it for pixels (red is what neither cyan nor black ink absorbs, and so on),
// as a PostScript calculator function from c m y k to r g b. As DeviceCMYK, the same data
// would be converted by each reader's own model: poppler's puts full red 87 levels away.
constexpr char kCmykToRgb[] = "{1 exch sub 4 1 roll 1 exch sub 3 index mul 3 1 roll 1 exch sub 3 index mul"
                              " 3 1 roll 1 exch sub 3 index mul 4 -1 roll pop 3 1 roll}";

// A number as PDF writes it: decimal point, no exponent, whatever the process's locale says.
std::string Number(double value)
{
    std::array<char, 64> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 4);
    if (error != std::errc())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "A page measure is out of range."), {}, kWholeReason);
    std::string number(text.data(), end);
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

// A text string in UTF-16BE with its byte order mark, written in hexadecimal.
std::string TextString(const std::u16string& text)
{
    std::string hex = "<FEFF";
    for (const char16_t unit : text) {
        char digits[5];
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
        hex += digits;
    }
    return hex + ">";
}

std::string PlacementContent(const PdfMatrix& m)
{
    return "q " + Number(m.a) + " " + Number(m.b) + " " + Number(m.c) + " " + Number(m.d) + " " + Number(m.e) + " " +
           Number(m.f) + " cm /Im1 Do Q\n";
}

std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string ImageDictionary(const imaging::JpegCheck& picture, std::size_t length)
{
    std::string colourSpace = "/DeviceRGB";
    int components = 3;
    if (picture.colours == imaging::JpegColours::Grey) {
        colourSpace = "/DeviceGray";
        components = 1;
    } else if (picture.colours == imaging::JpegColours::Cmyk) {
        // The process inks by name: a device that has them prints the data as ink, any other
        // converts it with our function.
        colourSpace =
            "[/DeviceN [/Cyan /Magenta /Yellow /Black] /DeviceRGB " + std::to_string(kCmykToRgbObject) + " 0 R]";
        components = 4;
    }
    std::string dictionary = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(picture.width) + " /Height " +
                             std::to_string(picture.height) + " /ColorSpace " + colourSpace +
                             " /BitsPerComponent 8 /Filter /DCTDecode";
    // Said outright, though the data's own Adobe marker (where there is one) agrees: without a
    // marker a reader assumes YCbCr for three components, and RGB data would come out wrong.
    if (components > 1)
        dictionary += std::string(" /DecodeParms << /ColorTransform ") + (picture.transformed ? "1" : "0") + " >>";
    // Adobe's CMYK has 255 for no ink, where PDF has 0.
    if (picture.inverted)
        dictionary += " /Decode [1 0 1 0 1 0 1 0]";
    return dictionary + " /Length " + std::to_string(length) + " >>";
}

}  // namespace

PdfPieces WriteJpegPage(const JpegPdfPage& page, std::span<const uint8_t> jpeg)
{
    if (!page.picture.embeddable || page.picture.width <= 0 || page.picture.height <= 0)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The picture's data cannot go into the page as it is."), {},
                         kWholeReason);
    const std::string content = PlacementContent(page.placement);

    PdfPieces pieces;
    std::array<std::size_t, kObjects + 1> offsets{};
    std::string& head = pieces.head;
    const auto object = [&head, &offsets](int number, const std::string& body) {
        offsets[static_cast<std::size_t>(number)] = head.size();
        head += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    // The comment of bytes above 127 tells transfer programs that the file is binary.
    head = "%PDF-1.3\n%\xE2\xE3\xCF\xD3\n";
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(page.paperWidth) + " " +
                  Number(page.paperHeight) + "] /Resources << /XObject << /Im1 " + std::to_string(kImageObject) +
                  " 0 R >> /ProcSet [/PDF /ImageC /ImageB] >> /Contents 4 0 R >>");
    object(4, "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    object(5, "<< /Title " + TextString(page.title) + " >>");
    const std::string function = kCmykToRgb;
    object(kCmykToRgbObject, "<< /FunctionType 4 /Domain [0 1 0 1 0 1 0 1] /Range [0 1 0 1 0 1] /Length " +
                                 std::to_string(function.size()) + " >>\nstream\n" + function + "\nendstream");
    offsets[kImageObject] = head.size();
    head += std::to_string(kImageObject) + " 0 obj\n" + ImageDictionary(page.picture, jpeg.size()) + "\nstream\n";
    pieces.image = jpeg;

    std::string& tail = pieces.tail;
    tail = "\nendstream\nendobj\n";
    const std::size_t xref = head.size() + jpeg.size() + tail.size();
    // Every entry is exactly 20 bytes, its end of line included.
    tail += "xref\n0 " + std::to_string(kObjects + 1) + "\n0000000000 65535 f \n";
    for (int number = 1; number <= kObjects; ++number) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[static_cast<std::size_t>(number)]);
        tail += entry;
    }
    tail += "trailer\n<< /Size " + std::to_string(kObjects + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    return pieces;
}

std::vector<uint8_t> FlateRgb(std::span<const uint8_t> rgb)
{
    // The fastest level: the file only crosses to the local scheduler, and a camera picture's
    // pixels take several times longer to compress at the default level.
    uLongf size = compressBound(static_cast<uLong>(rgb.size()));
    std::vector<uint8_t> flate(size);
    if (compress2(flate.data(), &size, rgb.data(), static_cast<uLong>(rgb.size()), Z_BEST_SPEED) != Z_OK)
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The picture's pixels could not be compressed for the page."),
                         {}, kWholeReason);
    flate.resize(size);
    return flate;
}

PdfPieceList WriteRgbPages(const RgbPdfDocument& document)
{
    if (document.pages.empty())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The picture has no pixels."), {}, kWholeReason);
    // Catalog, page tree, document information, then for each page: page, content, image.
    const int objects = 3 + 3 * static_cast<int>(document.pages.size());
    const auto pageObject = [](std::size_t index) { return 4 + 3 * static_cast<int>(index); };
    std::vector<std::size_t> offsets(static_cast<std::size_t>(objects) + 1);
    PdfPieceList list;
    // Every text is in place before the pieces point into them.
    list.texts.resize(document.pages.size() + 1);
    std::size_t written = 0;
    std::string* text = &list.texts[0];
    const auto object = [&](int number, const std::string& body) {
        offsets[static_cast<std::size_t>(number)] = written + text->size();
        *text += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    *text = "%PDF-1.3\n%\xE2\xE3\xCF\xD3\n";
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (std::size_t index = 0; index < document.pages.size(); ++index)
        kids += (index ? " " : "") + std::to_string(pageObject(index)) + " 0 R";
    object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(document.pages.size()) + " >>");
    object(3, "<< /Title " + TextString(document.title) + " >>");
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        const RgbPdfImage& image = document.pages[index];
        if (image.width <= 0 || image.height <= 0 || image.flate.empty())
            throw PrintError(ORBELIN_TRANSLATABLE("Error", "The picture has no pixels."), {}, kWholeReason);
        const int number = pageObject(index);
        const std::string content = PlacementContent(image.placement);
        object(number, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(document.paperWidth) + " " +
                           Number(document.paperHeight) + "] /Resources << /XObject << /Im1 " +
                           std::to_string(number + 2) + " 0 R >> /ProcSet [/PDF /ImageC] >> /Contents " +
                           std::to_string(number + 1) + " 0 R >>");
        object(number + 1, "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
        offsets[static_cast<std::size_t>(number + 2)] = written + text->size();
        *text += std::to_string(number + 2) + " 0 obj\n<< /Type /XObject /Subtype /Image /Width " +
                 std::to_string(image.width) + " /Height " + std::to_string(image.height) +
                 " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                 std::to_string(image.flate.size()) + " >>\nstream\n";
        written += text->size() + image.flate.size();
        list.pieces.push_back(Bytes(*text));
        list.pieces.emplace_back(image.flate.data(), image.flate.size());
        text = &list.texts[index + 1];
        *text = "\nendstream\nendobj\n";
    }
    const std::size_t xref = written + text->size();
    *text += "xref\n0 " + std::to_string(objects + 1) + "\n0000000000 65535 f \n";
    for (int number = 1; number <= objects; ++number) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[static_cast<std::size_t>(number)]);
        *text += entry;
    }
    *text += "trailer\n<< /Size " + std::to_string(objects + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
    list.pieces.push_back(Bytes(*text));
    return list;
}

}  // namespace orbelin::printing
