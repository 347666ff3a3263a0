#pragma once
// Changing a few parts of a ZIP package (an Office Open XML document) in place: the private
// copy that LibreOffice loads, never the user's file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace orbelin::office {

// The names of the archive's entries; nothing when it is no ZIP archive this reader follows
// (ZIP64 archives are not).
std::optional<QStringList> ZipEntryNames(const QString& archivePath);

// Writes the archive anew, beside it, with the entries named in `replacements` holding the new
// contents (deflated) and every other entry copied as it is, then renames it over the archive.
// Returns 0, or the errno value of the failure (EINVAL for an archive this writer does not
// follow); the archive is unchanged then.
int ReplaceZipEntries(const QString& archivePath, const std::map<QString, QByteArray>& replacements);

}  // namespace orbelin::office
