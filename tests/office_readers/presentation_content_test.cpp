// What a file under a presentation's name holds, judged before LibreOffice loads it: a
// compound file by its "PowerPoint Document" stream, a package by its main part or its mimetype.
#include "compound_file_bytes.h"
#include "document_content.h"
#include "presentation_package.h"
#include "support/stored_zip.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

// Hands over the first kDocumentHeadSize bytes, or all of a shorter file, together with the full
// size and a callback for reading further. The callback borrows `bytes`, which lasts for the
// length of the call.
ContentVerdict Judge(const QString& name, const QByteArray& bytes)
{
    return CheckDocumentContent(name, DocumentFamily::Presentation, bytes.left(kDocumentHeadSize), bytes.size(),
                                [&](qint64 offset, qsizetype size) { return ReadFrom(bytes, offset, size); });
}

TEST(PresentationContentTest, ACompoundFileIsAPresentationByItsSlidesStream)
{
    const QByteArray content(4096, 'p');
    // The stream decides, not the extension: "PowerPoint Document" is readable under .dps too,
    // while a .ppt that holds "WordDocument" is not of the family. EncryptionInfo under .pptx is
    // readable as well, since a password-locked Office package is stored as a compound file.
    const struct {
        const char* name;
        QString stream;
        ContentVerdict verdict;
    } cases[] = {
        {"slides.ppt", QStringLiteral("PowerPoint Document"), ContentVerdict::Readable},
        {"slides.dps", QStringLiteral("PowerPoint Document"), ContentVerdict::Readable},
        {"locked.pptx", QStringLiteral("EncryptionInfo"), ContentVerdict::Readable},
        {"letter.ppt", QStringLiteral("WordDocument"), ContentVerdict::NotOfFamily},
        {"book.dps", QStringLiteral("Workbook"), ContentVerdict::NotOfFamily},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Judge(QString::fromUtf8(c.name), CompoundFileBytes({{c.stream, content}})), c.verdict) << c.name;
    // Neither a compound file nor a package, so it is judged as something else and not as a
    // damaged presentation.
    EXPECT_EQ(Judge(QStringLiteral("notes.odp"), QByteArray("plain words, no slides\n")), ContentVerdict::NotOfFamily);
    // 600 bytes keep the 512-byte header and 88 bytes after it: still recognisable as a compound
    // file, but its stream can't be reached.
    EXPECT_EQ(Judge(QStringLiteral("cut.ppt"),
                    CompoundFileBytes({{QStringLiteral("PowerPoint Document"), content}}).left(600)),
              ContentVerdict::Damaged);
}

TEST(PresentationContentTest, APackageIsAPresentationByItsMainPartOrItsType)
{
    QTemporaryDir directory;
    // The name has no extension, so the verdict can only come from the parts inside.
    const QString path = directory.filePath(QStringLiteral("package"));
    const struct {
        const char* name;
        std::vector<ZipPart> parts;
        ContentVerdict verdict;
    } cases[] = {
        {"pptx",
         {{"[Content_Types].xml", "<Types/>"}, {"ppt/presentation.xml", "<p:presentation/>"}},
         ContentVerdict::Readable},
        {"odp",
         {{"mimetype", "application/vnd.oasis.opendocument.presentation"}, {"content.xml", "<x/>"}},
         ContentVerdict::Readable},
        {"docx",
         {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>"}},
         ContentVerdict::NotOfFamily},
        {"odt",
         {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}},
         ContentVerdict::NotOfFamily},
    };
    for (const auto& c : cases) {
        WriteStoredZip(path, c.parts);
        EXPECT_EQ(CheckPresentationPackage(path), c.verdict) << c.name;
    }
    // A ZIP file ends with a 22-byte end record that leads to the directory. Cutting 10 bytes
    // leaves 12 of it, so the directory can't be located although the part's own bytes are all
    // there.
    const QByteArray whole = StoredZip({{"ppt/presentation.xml", "<p:presentation/>"}});
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cut.write(whole.left(whole.size() - 10));
    // QFile buffers what is written. Without the close, the check below could read a file that is
    // still empty.
    cut.close();
    EXPECT_EQ(CheckPresentationPackage(path), ContentVerdict::Damaged);
}

}  // namespace
}  // namespace orbelin::office
