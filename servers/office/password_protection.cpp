#include "password_protection.h"

#include "compound_file.h"
#include "zip_entry.h"

#include <QFile>
#include <QtEndian>

#include <cstdint>
#include <optional>

namespace orbelin::office {
namespace {

// Enough of a stream for the headers looked at.
constexpr qsizetype kHeadBytes = 4096;
// A manifest lists every part of the package in a line or two; a megabyte holds thousands.
constexpr qint64 kManifestLimit = 1 << 20;

uint16_t U16(const QByteArray& bytes, qsizetype at)
{
    return at + 2 <= bytes.size() ? qFromLittleEndian<uint16_t>(bytes.constData() + at) : 0;
}

// Word 97 and later: the FIB's flags word at offset 10, fEncrypted its bit 8.
bool WordEncrypted(const QByteArray& head)
{
    return (U16(head, 0x0A) & 0x0100) != 0;
}

// Excel 97 and later: FILEPASS (0x2F) among the records of the workbook globals, which end at
// the first EOF (0x0A); it follows the BOF at once or after a few records.
bool WorkbookEncrypted(const QByteArray& head)
{
    for (qsizetype at = 0; at + 4 <= head.size();) {
        const uint16_t type = U16(head, at);
        if (type == 0x002F)
            return true;
        if (type == 0x000A)
            return false;
        at += 4 + U16(head, at + 2);
    }
    return false;
}

}  // namespace

bool IsPasswordProtected(const QString& path)
{
    // An OpenDocument package keeps its encrypted parts as ZIP entries and says so in its
    // manifest, part by part.
    if (const std::optional<QByteArray> manifest =
            ReadZipEntry(path, QStringLiteral("META-INF/manifest.xml"), kManifestLimit))
        return manifest->contains(":encryption-data");
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    CompoundFile file(
        [&](qint64 offset, qsizetype size) { return source.seek(offset) ? source.read(size) : QByteArray(); },
        source.size());
    if (!file.Open())
        return false;
    if (file.TopStream(QStringLiteral("EncryptionInfo")))
        return true;
    if (const std::optional<CompoundFile::Stream> word = file.TopStream(QStringLiteral("WordDocument")))
        return WordEncrypted(file.Head(*word, kHeadBytes));
    for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Book")})
        if (const std::optional<CompoundFile::Stream> workbook = file.TopStream(name))
            return WorkbookEncrypted(file.Head(*workbook, kHeadBytes));
    return false;
}

}  // namespace orbelin::office
