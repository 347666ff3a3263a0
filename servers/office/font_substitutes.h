#pragma once
// The typefaces that Chinese documents name (Song, Hei, Kai, FangSong, in their Windows, WPS and
// founder spellings) are not installed on Linux; fontconfig's own fallback for them is one sans
// face for every style. This table maps each to the closest packaged face of the same style with
// simplified-Chinese glyph forms, for this process's LibreOffice only: the user's fontconfig
// setup is included as it is, never changed.
#include <QString>
#include <QStringList>

#include <vector>

namespace orbelin::office {

struct FontSubstitute {
    QStringList families;  // as documents name them
    QString face;          // the installed family that prints them
    // The family that prints the characters `face` lacks, in the same style; empty where `face`
    // covers what Chinese documents use.
    QString fallback{};
    // fontconfig weight the face is printed in when the document asks for regular text: the
    // headline Song faces are heavy, FangSong is light; 0 keeps the document's weight.
    int regularWeight = 0;
};

const std::vector<FontSubstitute>& ChineseFontSubstitutes();

// A fontconfig configuration: the configuration this process would otherwise read
// (`baseConfiguration`), then the table as aliases.
QString FontSubstitutionConfiguration(const QString& baseConfiguration);

// Writes the configuration into `directory` and points FONTCONFIG_FILE at it, so that
// LibreOffice, started later in this process, reads it. The user's FONTCONFIG_FILE is its base
// only when it names a readable file; otherwise it is unset, and the system's configuration
// applies. Returns false (FONTCONFIG_FILE then stays as that left it) when it cannot be written.
bool UseFontSubstitutes(const QString& directory);

// Whether fontconfig, set up as LibreOffice will find it in this process, lists any font:
// without one LibreOffice ends the process as it starts.
bool FontsUsable();

}  // namespace orbelin::office
