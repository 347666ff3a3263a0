/*
 * Builds small DOCX and XLSX packages from string literals and writes them to disk for the office
 * tests. A parts function returns the package's files as path and content pairs, with the
 * relationship parts that tie them together, and the zip helpers turn that list into a file. One
 * pair of parts functions embeds a noise JPEG, the other refers to pictures outside the package by
 * external relationships. Ids are plain strings repeated in the XML and in the relationship parts,
 * so both sides must be changed together.
 */
#include "picture_document.h"

#include "office_server_fixture.h"
#include "support/stored_zip.h"
#include "support/test_jpeg.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace orbelin::office {
namespace {

using Part = ZipPart;

// The generator's seed is fixed, so a given size draws the same sequence of pixels on each run and
// the tests see a repeatable file.
QByteArray NoiseJpeg(int width, int height)
{
    std::mt19937 random(7);
    // The pixel callback ignores its coordinates and takes the next random number, so neighbouring
    // pixels have nothing in common that the encoder could use to shrink the image.
    const std::string jpeg = testing::EncodeJpeg(
        width, height, testing::JpegKind::Colour,
        [&](int, int) {
            // One 32-bit draw serves a whole pixel: the low three bytes become the colour channels
            // and the top byte is dropped.
            const uint32_t bits = random();
            return testing::Rgb{static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                                static_cast<uint8_t>(bits >> 16)};
        },
        75);
    // The length is passed because JPEG data contains zero bytes; built from the pointer alone,
    // the array would end at the first of them.
    return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

// Used as QByteArray(kXmlHead) at the start of a concatenation, since two character arrays cannot
// be joined with +.
constexpr char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Namespace of the Relationships element itself, not to be confused with the office one below,
// which the relationship types and the r: prefix use.
constexpr char kRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";
// Serves twice: as the namespace bound to r: in the documents, and as the stem of relationship
// types, where "/image" or "/worksheet" is appended.
constexpr char kOfficeRelationships[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kDrawingMain[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr char kPicture[] = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// Makes a complete relationships part with a single entry, whose id is fixed as rId1; the XML that
// refers to it has to use that id. The target is relative to the folder of the part that owns the
// relationships: "media/photo.jpeg" for word/document.xml means word/media/photo.jpeg. Both
// arguments go in unescaped, so they must be valid inside an XML attribute.
QByteArray Relationship(const char* type, const char* target)
{
    return QByteArray(kXmlHead) + "<Relationships xmlns=\"" + kRelationships + "\"><Relationship Id=\"rId1\" Type=\"" +
           kOfficeRelationships + "/" + type + "\" Target=\"" + target + "\"/></Relationships>";
}

// Content types are found by extension first, and an Override replaces that for one part. The main
// parts need one because the .xml default only says plain XML, which does not tell a Word document
// from a worksheet.
QByteArray ContentTypes(const QByteArray& overrides)
{
    return QByteArray(kXmlHead) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>" +
           overrides + "</Types>";
}

// The picture element both formats share, `cx` x `cy` EMU; `blip` names its picture's
// relationship (embedded or linked).
QByteArray PictureElement(const char* prefix, qint64 cx, qint64 cy, const QByteArray& blip = "r:embed=\"rId1\"")
{
    // The prefix is the namespace prefix of the surrounding format, "pic" in Word and "xdr" in a
    // sheet drawing. The caller's root element must declare it together with a: and r:, or the XML
    // is not well-formed as to namespaces.
    return QByteArray("<") + prefix + ":pic><" + prefix + ":nvPicPr><" + prefix + ":cNvPr id=\"2\" name=\"Photo\"/><" +
           prefix + ":cNvPicPr/></" + prefix + ":nvPicPr><" + prefix + ":blipFill><a:blip " + blip +
           "/><a:stretch><a:fillRect/></a:stretch></" + prefix + ":blipFill><" + prefix +
           ":spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + QByteArray::number(cx) + "\" cy=\"" +
           QByteArray::number(cy) + "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></" + prefix +
           ":spPr></" + prefix + ":pic>";
}

// A text paragraph followed by a paragraph with the embedded picture. At 360000 EMU to the
// centimetre, 5760000 is 16 cm and 4320000 is 12 cm. The size on the page stays the same whatever
// the JPEG's pixel size.
std::vector<Part> WordParts(const QByteArray& jpeg)
{
    // 16 x 12 cm: on one page.
    constexpr qint64 kCx = 5760000, kCy = 4320000;
    // The size is written twice, in wp:extent and inside the picture element, from the same
    // constants so that the two agree. The text goes in unescaped and so must hold no XML markup
    // characters.
    const QByteArray document =
        QByteArray(kXmlHead) +
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns:r=\"" +
        kOfficeRelationships +
        "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" xmlns:a=\"" +
        kDrawingMain + "\" xmlns:pic=\"" + kPicture + "\"><w:body><w:p><w:r><w:t>" + kWordText.toUtf8() +
        "</w:t></w:r></w:p><w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"" + QByteArray::number(kCx) + "\" cy=\"" +
        QByteArray::number(kCy) + "\"/><wp:docPr id=\"1\" name=\"Photo\"/><a:graphic><a:graphicData uri=\"" + kPicture +
        "\">" + PictureElement("pic", kCx, kCy) + "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>" +
        "</w:body></w:document>";
    // A reader goes from _rels/.rels to word/document.xml, and from there through the document's
    // own relationships to the photo. A relationships part sits in a _rels folder beside its owner
    // and bears the owner's name plus ".rels"; renaming a part means renaming this too.
    return {
        {"[Content_Types].xml",
         ContentTypes("<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>")},
        {"_rels/.rels", Relationship("officeDocument", "word/document.xml")},
        {"word/document.xml", document},
        {"word/_rels/document.xml.rels", Relationship("image", "media/photo.jpeg")},
        {"word/media/photo.jpeg", jpeg},
    };
}

// Anchor cells count from zero, so column 1, row 1 is B2, and the end at column 31, row 91 gives
// 31 - 1 = 30 columns and 91 - 1 = 90 rows. The picture's own size matches that span: 30 x 609600
// = 18288000 and 90 x 182880 = 16459200 EMU.
std::vector<Part> SheetParts(const QByteArray& jpeg)
{
    const QByteArray namespaces = QByteArray("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                             "xmlns:r=\"") +
                                  kOfficeRelationships + "\"";
    const QByteArray workbook = QByteArray(kXmlHead) + "<workbook " + namespaces +
                                "><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The text is an inline string held in the cell itself, which spares the package a shared
    // strings part.
    const QByteArray sheet = QByteArray(kXmlHead) + "<worksheet " + namespaces +
                             "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + kSheetText.toUtf8() +
                             "</t></is></c></row></sheetData><drawing r:id=\"rId1\"/></worksheet>";
    // From B2 over 30 columns and 90 rows: several pages.
    const QByteArray drawing =
        QByteArray(kXmlHead) +
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" xmlns:a=\"" +
        kDrawingMain + "\" xmlns:r=\"" + kOfficeRelationships +
        "\"><xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row>"
        "<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>31</xdr:col><xdr:colOff>0</xdr:colOff>"
        "<xdr:row>91</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>" +
        PictureElement("xdr", 18288000, 16459200) + "<xdr:clientData/></xdr:twoCellAnchor></xdr:wsDr>";
    // The id rId1 occurs in the workbook, the sheet and the drawing without a clash, because an id
    // is looked up in the relationships of the part that uses it. The chain runs workbook, sheet,
    // drawing, photo; "../" climbs out of the owner's folder, from xl/worksheets to xl/drawings
    // for instance.
    return {
        {"[Content_Types].xml",
         ContentTypes("<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                      "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                      "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.drawing+xml\"/>")},
        {"_rels/.rels", Relationship("officeDocument", "xl/workbook.xml")},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", Relationship("worksheet", "worksheets/sheet1.xml")},
        {"xl/worksheets/sheet1.xml", sheet},
        {"xl/worksheets/_rels/sheet1.xml.rels", Relationship("drawing", "../drawings/drawing1.xml")},
        {"xl/drawings/drawing1.xml", drawing},
        {"xl/drawings/_rels/drawing1.xml.rels", Relationship("image", "../media/photo.jpeg")},
        {"xl/media/photo.jpeg", jpeg},
    };
}

// Relationships to linked pictures, rId1 to rIdN, and `more` after them.
QByteArray LinkRelationships(const QStringList& targets, const QByteArray& more = {})
{
    QByteArray relationships = QByteArray(kXmlHead) + "<Relationships xmlns=\"" + kRelationships + "\">";
    // Ids count from 1 while the list counts from 0, as in LinkedBlip. A target is escaped because
    // it stands in a quoted attribute: "a&b.jpeg" becomes "a&amp;b.jpeg". TargetMode External
    // marks it as lying outside the package, so no part of that name is needed.
    for (qsizetype i = 0; i < targets.size(); ++i)
        relationships += "<Relationship Id=\"rId" + QByteArray::number(i + 1) + "\" Type=\"" + kOfficeRelationships +
                         "/image\" Target=\"" + targets[i].toHtmlEscaped().toUtf8() + "\" TargetMode=\"External\"/>";
    // The extra text is inserted as it is, so it must be whole Relationship elements whose ids do
    // not repeat those of the targets.
    return relationships + more + "</Relationships>";
}

// Gives the attribute for the picture at a zero-based index: 0 yields r:link="rId1". The + 1 must
// stay in step with LinkRelationships, or pictures would point at the wrong targets.
QByteArray LinkedBlip(qsizetype index)
{
    return "r:link=\"rId" + QByteArray::number(index + 1) + "\"";
}

// 4 x 3 cm pictures, one a paragraph, and a footer whose FILENAME field shows the file's path.
std::vector<Part> LinkedWordParts(const QStringList& targets, bool showsPath)
{
    constexpr qint64 kCx = 1440000, kCy = 1080000;
    const QByteArray namespaces =
        QByteArray("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns:r=\"") +
        kOfficeRelationships +
        "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"" +
        kDrawingMain + "\" xmlns:pic=\"" + kPicture + "\"";
    QByteArray body = "<w:p><w:r><w:t>" + kWordText.toUtf8() + "</w:t></w:r></w:p>";
    // The drawing ids start at 1 and differ from picture to picture. With no targets the body
    // keeps just its line of text.
    for (qsizetype i = 0; i < targets.size(); ++i)
        body += "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"" + QByteArray::number(kCx) + "\" cy=\"" +
                QByteArray::number(kCy) + "\"/><wp:docPr id=\"" + QByteArray::number(i + 1) +
                "\" name=\"Linked\"/><a:graphic><a:graphicData uri=\"" + kPicture + "\">" +
                PictureElement("pic", kCx, kCy, LinkedBlip(i)) +
                "</a:graphicData></a:graphic></wp:inline></w:drawing>"
                "</w:r></w:p>";
    // The footer takes the first id after the pictures: with three targets these are rId1 to rId3
    // and the footer is rId4.
    const QByteArray footerId = "rId" + QByteArray::number(targets.size() + 1);
    // Section properties have to be the last child of the body, hence after the picture
    // paragraphs.
    if (showsPath)
        body += "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"" + footerId + "\"/></w:sectPr>";
    // A complex field is a run of markers: begin, the instruction, separate, the stored result,
    // end. The stored result is a path the file does not have, so printed output shows whether the
    // field was worked out anew.
    const QByteArray footer =
        QByteArray(kXmlHead) + "<w:ftr " + namespaces +
        "><w:p><w:r><w:t xml:space=\"preserve\">Path: </w:t></w:r><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
        "<w:r><w:instrText xml:space=\"preserve\"> FILENAME \\p </w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>C:\\Old\\place.docx</w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:ftr>";
    std::vector<Part> parts{
        {"[Content_Types].xml", ContentTypes("<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                                             "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                                             "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
                                             "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>")},
        {"_rels/.rels", Relationship("officeDocument", "word/document.xml")},
        {"word/document.xml",
         QByteArray(kXmlHead) + "<w:document " + namespaces + "><w:body>" + body + "</w:body></w:document>"},
        {"word/_rels/document.xml.rels",
         LinkRelationships(targets, showsPath
                                        ? "<Relationship Id=\"" + footerId + "\" Type=\"" +
                                              QByteArray(kOfficeRelationships) + "/footer\" Target=\"footer1.xml\"/>"
                                        : QByteArray())},
    };
    // The footer's part, its relationship and the section's reference to it all depend on the same
    // flag; any one without the others would leave a broken package.
    if (showsPath)
        parts.push_back({"word/footer1.xml", footer});
    return parts;
}

// One picture a row from B2 down, and a header whose codes show the file's path and name.
std::vector<Part> LinkedSheetParts(const QStringList& targets, bool showsPath)
{
    const QByteArray namespaces = QByteArray("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                             "xmlns:r=\"") +
                                  kOfficeRelationships + "\"";
    const QByteArray workbook = QByteArray(kXmlHead) + "<workbook " + namespaces +
                                "><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The schema fixes the order of a worksheet's children: sheetData, then headerFooter, then
    // drawing. In the header, &amp; is an escaped ampersand, so the codes read &L for the left
    // section, then the label, &Z for the path and &F for the file name.
    const QByteArray sheet =
        QByteArray(kXmlHead) + "<worksheet " + namespaces +
        "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + kSheetText.toUtf8() +
        "</t></is></c></row></sheetData>" +
        (showsPath ? "<headerFooter><oddHeader>&amp;LPath: &amp;Z&amp;F</oddHeader></headerFooter>" : "") +
        "<drawing r:id=\"rId1\"/></worksheet>";
    QByteArray anchors;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // Rows count from zero and pictures start six rows apart: indexes 0, 1 and 2 give 1, 7 and
        // 13, which are sheet rows 2, 8 and 14.
        const QByteArray row = QByteArray::number(1 + 6 * i);
        // A one-cell anchor has a start cell and a size in place of an end cell, so the picture's
        // size does not depend on row heights or column widths. The size is repeated in the
        // picture element and should be changed in both.
        anchors += "<xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + row +
                   "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"1440000\" cy=\"1080000\"/>" +
                   PictureElement("xdr", 1440000, 1080000, LinkedBlip(i)) + "<xdr:clientData/></xdr:oneCellAnchor>";
    }
    const QByteArray drawing =
        QByteArray(kXmlHead) +
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" xmlns:a=\"" +
        kDrawingMain + "\" xmlns:r=\"" + kOfficeRelationships + "\">" + anchors + "</xdr:wsDr>";
    return {
        {"[Content_Types].xml",
         ContentTypes("<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                      "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                      "<Override PartName=\"/xl/drawings/drawing1.xml\" ContentType=\"application/"
                      "vnd.openxmlformats-officedocument.drawing+xml\"/>")},
        {"_rels/.rels", Relationship("officeDocument", "xl/workbook.xml")},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", Relationship("worksheet", "worksheets/sheet1.xml")},
        {"xl/worksheets/sheet1.xml", sheet},
        {"xl/worksheets/_rels/sheet1.xml.rels", Relationship("drawing", "../drawings/drawing1.xml")},
        {"xl/drawings/drawing1.xml", drawing},
        {"xl/drawings/_rels/drawing1.xml.rels", LinkRelationships(targets)},
    };
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open skips the write. QFile::write returns -1 on error, so one comparison covers
    // both an error and a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

// Any kind other than Docx yields a workbook. The targets are only written down as references;
// nothing here opens them or creates them.
void WriteLinkedPictureDocument(const QString& path, PictureDocumentKind kind, const QStringList& targets,
                                bool showsPath)
{
    WriteFile(path, StoredZip(kind == PictureDocumentKind::Docx ? LinkedWordParts(targets, showsPath)
                                                                : LinkedSheetParts(targets, showsPath)));
}

void WriteLinkTargetJpeg(const QString& path)
{
    // 64 x 48 has the 4:3 shape of the 4 x 3 cm frames the linked documents draw, so the picture
    // is not distorted there.
    WriteFile(path, NoiseJpeg(64, 48));
}

// Width and height are the JPEG's pixels and set how large the file grows, not how large the
// picture appears, which the parts functions fix.
qint64 WritePictureDocument(const QString& path, PictureDocumentKind kind, int width, int height)
{
    const QByteArray jpeg = NoiseJpeg(width, height);
    return WriteStoredZip(path, kind == PictureDocumentKind::Docx ? WordParts(jpeg) : SheetParts(jpeg));
}

}  // namespace orbelin::office
