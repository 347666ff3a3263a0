#pragma once
// LibreOffice's default paper, for the documents that name none (a sheet without page set-up,
// a page style without a size). LibreOfficeKit sets the locale of its settings to en-US at every
// start, and LibreOffice then takes the paper from that locale: US Letter. Kept empty ("the
// system's"), LibreOffice asks libpaper's paperconf, then LC_PAPER, as it does on the desktop.
#include "printer_paper.h"

#include <QString>

#include <optional>

namespace orbelin::office {

// Before LibreOffice starts in this process: adds a settings layer in `sessionDirectory` that
// holds the locale of LibreOffice's settings at "the system's", and has paperconf answer the
// default printer's paper (through PAPERSIZE) when it is known and has a name. `programDirectory` is LibreOffice's,
// whose fundamentalrc lists the standard layers. The layer also holds the local content providers
// alone (local_content_only.h). False, and LibreOffice left as it is, when that list is unknown or
// the layer cannot be written.
bool UseDefaultPaper(const QString& sessionDirectory, const QString& programDirectory,
                     const std::optional<Paper>& queuePaper);

}  // namespace orbelin::office
