// The ZIP reader on packages written by the tests: entries read, stored or deflated, and the
// fields of a damaged directory refused rather than followed.
#include "zip_entry.h"

#include "support/stored_zip.h"
#include "zip_rewrite.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace orbelin::office {
namespace {

const QByteArray kTypes = "<Types/>";
const QByteArray kDocument = "<w:document><w:body/></w:document>";
// Well above the largest body here, 12 + 2000 * 6 + 13 = 12025 bytes, so that only the row with
// its own limit is refused for its size.
constexpr qint64 kLimit = 1 << 20;

class ZipEntryTest : public ::testing::Test {
protected:
    // Each call replaces the file at the one path. QFile closes on return, so the bytes are on
    // disk before the caller uses the path, even when the call is nested in another one.
    QString Write(const QByteArray& bytes)
    {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path_;
    }

    // Must be declared before path_, whose initialiser asks it for the file's path. The directory
    // is removed with the fixture.
    QTemporaryDir directory_;
    QString path_ = directory_.filePath(QStringLiteral("package.docx"));
};

// The package of two parts, the second one the document.
QByteArray Package()
{
    return StoredZip({{"[Content_Types].xml", kTypes}, {"word/document.xml", kDocument}});
}

// The offset of the document's entry in the central directory.
qsizetype DocumentEntry(const QByteArray& package)
{
    return package.lastIndexOf(QByteArray("PK\x01\x02", 4));
}

// Writes in the little-endian order of ZIP fields: 1000000 = 0x0F4240 becomes 40 42 0F 00. The
// length stays the same, so offsets worked out before the call still hold.
void Put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

TEST_F(ZipEntryTest, ReadsAStoredEntryAndTheUnpackedSize)
{
    const QString path = Write(Package());
    EXPECT_EQ(ReadZipEntry(path, QStringLiteral("word/document.xml"), kLimit), kDocument);
    EXPECT_EQ(ReadZipEntry(path, QStringLiteral("[Content_Types].xml"), kLimit), kTypes);
    // The sum of the unpacked sizes: 8 + 34 = 42 bytes.
    EXPECT_EQ(ZipUnpackedSize(path), kTypes.size() + kDocument.size());
    EXPECT_EQ(ZipEntryNames(path),
              QStringList({QStringLiteral("[Content_Types].xml"), QStringLiteral("word/document.xml")}));
}

// `damage` edits a fresh package in place. Rows that don't set `limit` read with kLimit, so there
// the damage alone must cause the refusal.
struct DamageCase {
    const char* name;
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
    std::function<void(QByteArray&)> damage;
    qint64 limit = kLimit;
};

// Takes Write and the directory from ZipEntryTest, and WithParamInterface adds the parameter to
// that existing fixture.
class ZipEntryRefused : public ZipEntryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ZipEntryRefused, ReadsNothing)
{
    QByteArray package = Package();
    GetParam().damage(package);
    EXPECT_EQ(ReadZipEntry(Write(package), QStringLiteral("word/document.xml"), GetParam().limit), std::nullopt);
}

// Offsets count from the start of a directory entry: 10 is the method, 20 and 24 the sizes, 42 the
// local header's offset. Method 12 is neither stored (0) nor deflated (8). Offset 4 lands just
// behind the first local header's signature. The limit of 10 is below the document's 34 bytes. The
// last row changes one letter's case, so names must match exactly.
INSTANTIATE_TEST_SUITE_P(
    Packages, ZipEntryRefused,
    ::testing::Values(
        DamageCase{"sizePastTheEnd",
                   [](QByteArray& p) {
                       // Both sizes change together, so they still agree as a stored entry's must,
                       // and the end of the file is what gives the damage away.
                       Put32(p, DocumentEntry(p) + 20, 1000000);  // compressed
                       Put32(p, DocumentEntry(p) + 24, 1000000);  // uncompressed
                   }},
        DamageCase{"largerThanTheLimit", [](QByteArray&) {}, 10},
        DamageCase{"unknownMethod", [](QByteArray& p) { p[DocumentEntry(p) + 10] = 12; }},
        DamageCase{"noLocalHeader", [](QByteArray& p) { Put32(p, DocumentEntry(p) + 42, 4); }},
        DamageCase{"directoryPastTheEnd", [](QByteArray& p) { Put32(p, p.size() - 22 + 16, 0x10000000); }},
        DamageCase{"noEndRecord", [](QByteArray& p) { p.chop(22); }},
        DamageCase{"noSuchEntry", [](QByteArray& p) { p.replace("word/document.xml", "word/documenT.xml"); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ZipEntryTest, RefusesADirectoryPastTheEndForTheUnpackedSize)
{
    QByteArray package = Package();
    // The end record is the last 22 bytes, and its field at 16 is the directory's offset.
    // 0x10000000 is 256 MiB, far past this small package.
    Put32(package, package.size() - 22 + 16, 0x10000000);
    EXPECT_EQ(ZipUnpackedSize(Write(package)), std::nullopt);
}

TEST_F(ZipEntryTest, ReadsADeflatedEntryThatTheRewriteWrote)
{
    const QString path = Write(Package());
    const QByteArray body = "<w:document>" + QByteArray("<w:p/>").repeated(2000) + "</w:document>";
    // Zero means success; a failure comes back as an errno value, as the Zip64 test below shows.
    ASSERT_EQ(ReplaceZipEntries(path, {{QStringLiteral("word/document.xml"), body}}), 0);
    ZipArchive archive(path);
    ASSERT_TRUE(archive.plain());
    // The replaced part keeps its place as the second entry, which the index 1 below relies on.
    ASSERT_EQ(archive.entries().size(), 2U);
    EXPECT_EQ(archive.entries()[1].method, static_cast<quint32>(Z_DEFLATED));
    EXPECT_LT(archive.entries()[1].compressedSize, archive.entries()[1].size);
    EXPECT_EQ(archive.Read(QStringLiteral("word/document.xml"), kLimit), body);
    // The part that was not replaced must come through the rewrite unchanged.
    EXPECT_EQ(archive.Read(QStringLiteral("[Content_Types].xml"), kLimit), kTypes);
}

TEST_F(ZipEntryTest, RewritesNoArchiveWithAZip64Marker)
{
    QByteArray package = Package();
    // 0xffffffff in a size field says that the real size is in a Zip64 record. Listing and
    // rewriting then refuse the whole archive, while a part with ordinary fields can still be
    // read.
    Put32(package, DocumentEntry(package) + 24, 0xffffffff);
    const QString path = Write(package);
    EXPECT_EQ(ZipEntryNames(path), std::nullopt);
    EXPECT_EQ(ReplaceZipEntries(path, {{QStringLiteral("word/document.xml"), kDocument}}), EINVAL);
    // Read after the refused rewrite, so it also shows that the refusal left the file usable.
    EXPECT_EQ(ReadZipEntry(path, QStringLiteral("[Content_Types].xml"), kLimit), kTypes);
}

}  // namespace
}  // namespace orbelin::office
