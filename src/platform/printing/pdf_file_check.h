#pragma once
// Whether a PDF file can go to the printer as it is: read with qpdf, its page tree walked,
// before any job is made, so that a file the printer's filters would choke on (or print as a
// page of garbage) is refused with its reason instead.
#include "model/errors.h"

#include <filesystem>
#include <string>

namespace orbelin::printing {

// A PDF file that cannot be printed as it is; the text names the file and what to do.
class PdfFileError : public Error {
public:
    using Error::Error;
};

// Reads the PDF file at `path` and every page of its page tree; returns the number of pages.
// Throws PdfFileError naming the file as `shownName` when it is empty, is no PDF, is damaged (any
// warning qpdf gives while reading it counts: the printer's filters would have to guess), has no
// page, is protected by a password to open it, or forbids printing (an owner password's
// permissions: its author's wish is kept, as PDF readers keep it).
int CheckPdfFile(const std::filesystem::path& path, const std::string& shownName);

}  // namespace orbelin::printing
