// A document's private copy that the office server mends before LibreOffice loads it: an Office
// Open XML package's relationships, fields and header codes, or an HTML or flat OpenDocument
// page. Whatever the bytes, the mending ends, and a package it rewrites stays a package of the
// same parts.
#include "fuzz_support.h"
#include "markup_links.h"
#include "package_links.h"
#include "zip_rewrite.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace orbelin::office;
    using orbelin::fuzz::Require;
    static QTemporaryDir directory;
    Require(directory.isValid(), "a scratch directory");
    const QString copy = directory.filePath(QStringLiteral("copy"));
    QFile::remove(copy);
    {
        QFile file(copy);
        Require(file.open(QIODevice::WriteOnly) &&
                    file.write(reinterpret_cast<const char*>(data), qsizetype(size)) == qsizetype(size),
                "the copy is written");
    }
    const QString user = QStringLiteral("/home/u/文档 #1 & 100%/a&b.docx");
    const std::optional<QStringList> before = ZipEntryNames(copy);
    const PackageLinks links = MendPackageLinks(copy, user);
    Require(links.package == before.has_value(), "a package is known for one");
    Require(links.remotePictures >= 0, "a count");
    if (before && links.error == 0)
        Require(ZipEntryNames(copy) == before, "a mended package keeps its parts");
    if (!links.package)
        Require(MendMarkupLinks(copy, user, 1 << 20) == 0, "a page is mended in place");
    return 0;
}
