// Whether a package that LibreOffice could not open is locked by a password: an OpenDocument
// package's manifest says so part by part.
#include "password_protection.h"

#include "support/stored_zip.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

// The answer has to come from the manifest: both packages have the same mimetype and list the same
// part.
TEST(PasswordProtectionTest, AnOpenDocumentPackageIsLockedWhenItsManifestEncryptsAPart)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("slides.odp"));
    const QByteArray plain = R"(<manifest:manifest><manifest:file-entry manifest:full-path="content.xml"/>)"
                             R"(</manifest:manifest>)";
    // Differs from `plain` only in the encryption-data element inside the file entry, so that
    // element alone must turn the answer to true.
    const QByteArray locked = R"(<manifest:manifest><manifest:file-entry manifest:full-path="content.xml">)"
                              R"(<manifest:encryption-data manifest:checksum-type="sha256-1k"/>)"
                              R"(</manifest:file-entry></manifest:manifest>)";
    const struct {
        QByteArray manifest;
        bool locked;
    } cases[] = {{plain, false}, {locked, true}};
    for (const auto& c : cases) {
        WriteStoredZip(path, {{"mimetype", "application/vnd.oasis.opendocument.presentation"},
                              {"META-INF/manifest.xml", c.manifest}});
        EXPECT_EQ(IsPasswordProtected(path), c.locked) << c.manifest.toStdString();
    }
    // Without a manifest nothing says that a part is encrypted, so the package counts as not
    // locked. The loop left a locked package at this path, so an answer kept from there would show
    // up as true.
    WriteStoredZip(path, {{"mimetype", "application/vnd.oasis.opendocument.presentation"}});
    EXPECT_FALSE(IsPasswordProtected(path));
}

}  // namespace
}  // namespace orbelin::office
