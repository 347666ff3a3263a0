/*
 * Builds tiny Office Open XML packages as strings in memory and hands them to WriteStoredZip as
 * pairs of entry name and content. The helpers supply the pieces the packages share: the content
 * type list, a relationships part with one link, and the shell of the Word main part. A reader
 * starts at _rels/.rels, which leads to the main part; where that part has its own .rels entry,
 * this leads on to the sheet or the comments. A part's entry name, its Override and the Target
 * pointing at it must therefore agree.
 */
#include "small_documents.h"

#include "office_server_fixture.h"
#include "support/stored_zip.h"

#include <QByteArray>

namespace orbelin::office {
namespace {

// XML allows this declaration only at the very start of a part. ContentTypes, Relationship and
// WordDocument add it themselves, so what is passed to them must not carry it again.
constexpr char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The trailing slash lets Relationship append a bare type such as "comments"; WriteCommentedXlsx
// needs the same address without it.
constexpr char kRelationshipTypes[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr char kWordMain[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr char kSheetMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kOfficeTypes[] = "application/vnd.openxmlformats-officedocument.";

// The two defaults go by file extension, so without an override word/document.xml would count as
// plain application/xml and not as a Word main part.
QByteArray ContentTypes(const QByteArray& overrides)
{
    return QByteArray(kXmlHead) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
           overrides + "</Types>";
}

// The part name starts with a slash here, "/word/document.xml", while the zip entry is
// "word/document.xml".
QByteArray Override(const char* part, const char* type)
{
    return QByteArray("<Override PartName=\"") + part + "\" ContentType=\"" + kOfficeTypes + type + "\"/>";
}

// The id is fixed at rId1, so a part can have just one relationship made this way. The target is
// resolved from the folder of the part that owns the relationship.
QByteArray Relationship(const char* type, const char* target)
{
    return QByteArray(kXmlHead) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" +
           kRelationshipTypes + type + "\" Target=\"" + target + "\"/></Relationships>";
}

QByteArray WordDocument(const QByteArray& body)
{
    return QByteArray(kXmlHead) + "<w:document xmlns:w=\"" + kWordMain + "\">" + body + "</w:document>";
}

}  // namespace

void WriteSeveralBodiesDocx(const QString& path, int bodies)
{
    QByteArray content;
    // Counting from 1 makes the texts "Body 1" and "Body 2" for two bodies; with zero the
    // w:document stays empty.
    for (int body = 1; body <= bodies; ++body)
        content += "<w:body><w:p><w:r><w:t>Body " + QByteArray::number(body) + "</w:t></w:r></w:p></w:body>";
    WriteStoredZip(path, {
                             {"[Content_Types].xml",
                              ContentTypes(Override("/word/document.xml", "wordprocessingml.document.main+xml"))},
                             {"_rels/.rels", Relationship("officeDocument", "word/document.xml")},
                             {"word/document.xml", WordDocument(content)},
                         });
}

void WriteCommentedDocx(const QString& path)
{
    // Id 0 ties the range start, the range end and the reference to the w:comment with the same id
    // in word/comments.xml. The text goes in unescaped, so kWordText must hold no XML markup
    // characters.
    const QByteArray body = "<w:body><w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:t>" + kWordText.toUtf8() +
                            "</w:t></w:r><w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/>"
                            "</w:r></w:p></w:body>";
    const QByteArray comments = QByteArray(kXmlHead) + "<w:comments xmlns:w=\"" + kWordMain +
                                "\"><w:comment w:id=\"0\" w:author=\"Reviewer\" w:initials=\"R\"><w:p><w:r>"
                                "<w:t>A reviewer's note</w:t></w:r></w:p></w:comment></w:comments>";
    WriteStoredZip(path, {
                             {"[Content_Types].xml",
                              ContentTypes(Override("/word/document.xml", "wordprocessingml.document.main+xml") +
                                           Override("/word/comments.xml", "wordprocessingml.comments+xml"))},
                             {"_rels/.rels", Relationship("officeDocument", "word/document.xml")},
                             {"word/document.xml", WordDocument(body)},
                             {"word/_rels/document.xml.rels", Relationship("comments", "comments.xml")},
                             {"word/comments.xml", comments},
                         });
}

void WriteCommentedXlsx(const QString& path)
{
    // chopped(1) drops the trailing slash, since the namespace of r:id is the address without it.
    // The sheet's r:id has to be the rId1 that Relationship writes.
    const QByteArray workbook = QByteArray(kXmlHead) + "<workbook xmlns=\"" + kSheetMain + "\" xmlns:r=\"" +
                                QByteArray(kRelationshipTypes).chopped(1) +
                                "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // An inlineStr cell carries its text itself, so the package needs no shared strings part.
    const QByteArray sheet = QByteArray(kXmlHead) + "<worksheet xmlns=\"" + kSheetMain +
                             "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + kSheetText.toUtf8() +
                             "</t></is></c></row></sheetData></worksheet>";
    // The comment finds its cell through ref A1, and authorId 0 is the zero-based index into the
    // authors list.
    const QByteArray comments = QByteArray(kXmlHead) + "<comments xmlns=\"" + kSheetMain +
                                "\"><authors><author>Reviewer</author></authors><commentList><comment ref=\"A1\" "
                                "authorId=\"0\"><text><t>A reviewer's note</t></text></comment></commentList>"
                                "</comments>";
    // The sheet lies in xl/worksheets, so "../comments1.xml" resolves to xl/comments1.xml.
    WriteStoredZip(path, {
                             {"[Content_Types].xml",
                              ContentTypes(Override("/xl/workbook.xml", "spreadsheetml.sheet.main+xml") +
                                           Override("/xl/worksheets/sheet1.xml", "spreadsheetml.worksheet+xml") +
                                           Override("/xl/comments1.xml", "spreadsheetml.comments+xml"))},
                             {"_rels/.rels", Relationship("officeDocument", "xl/workbook.xml")},
                             {"xl/workbook.xml", workbook},
                             {"xl/_rels/workbook.xml.rels", Relationship("worksheet", "worksheets/sheet1.xml")},
                             {"xl/worksheets/sheet1.xml", sheet},
                             {"xl/worksheets/_rels/sheet1.xml.rels", Relationship("comments", "../comments1.xml")},
                             {"xl/comments1.xml", comments},
                         });
}

}  // namespace orbelin::office
