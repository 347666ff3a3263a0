#pragma once
// The paper a document that names none is laid out on: the default printer's own paper, else the
// system's paper as LibreOffice itself would find it.
#include <QString>

#include <optional>

namespace orbelin::office {

struct Paper {
    // libpaper's name ("a4", "letter"), empty for a size it has no name for.
    QString name;
    // Portrait, in hundredths of a millimetre (LibreOffice's unit).
    int width = 0;
    int height = 0;
};

// The default destination's default media: its own "media" option (lpoptions), else what the
// queue reports as its default (the PPD's DefaultPageSize, media-default). Nothing when there is
// no default destination or it names no size.
std::optional<Paper> DefaultQueuePaper();

// The system's paper in libpaper's order (PAPERSIZE, the file PAPERCONF or /etc/papersize), then
// the locale's LC_PAPER; A4 when none of these says anything.
Paper SystemPaper();

// DefaultQueuePaper(), else SystemPaper().
Paper PrinterPaper();

// The paper of a libpaper name ("A4", "letter"); nothing for a name outside the common sizes.
std::optional<Paper> PaperNamed(const QString& name);

}  // namespace orbelin::office
