/*
 * Sorts a ZIP package into readable, damaged or of another kind by its entry names first and its
 * declared type second, so a PowerPoint package is accepted without reading any entry.
 */
#include "presentation_package.h"

#include "zip_entry.h"

#include <QStringList>

namespace orbelin::office {
namespace {

// A "mimetype" entry is one short line; anything longer is not one.
constexpr qint64 kMimeTypeLimit = 256;

const QStringList kPresentationTypes = {
    QStringLiteral("application/vnd.oasis.opendocument.presentation"),
    QStringLiteral("application/vnd.oasis.opendocument.presentation-template"),
};

}  // namespace

ContentVerdict CheckPresentationPackage(const QString& path)
{
    ZipArchive archive(path);
    // Asked first: in a directory read only in part the main part could be missing from the list,
    // and a damaged presentation would pass for another kind of file.
    if (!archive.complete())
        return ContentVerdict::Damaged;
    for (const ZipDirectoryEntry& entry : archive.entries())
        if (entry.name == "ppt/presentation.xml")
            return ContentVerdict::Readable;
    const std::optional<QByteArray> type = archive.Read(QStringLiteral("mimetype"), kMimeTypeLimit);
    if (type && kPresentationTypes.contains(QString::fromLatin1(type->trimmed())))
        return ContentVerdict::Readable;
    return ContentVerdict::NotOfFamily;
}

}  // namespace orbelin::office
