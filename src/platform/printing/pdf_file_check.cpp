/*
 * Decides whether a PDF may be printed, from cheap checks to costly ones. The first bytes are
 * sorted into empty, PDF or other, and only a file with a PDF header reaches qpdf. There the page
 * tree is walked before warnings, page count and print permission are looked at, since the walk
 * can itself add warnings. Each refusal leaves as a PdfFileError, so a returned page count is at
 * least 1.
 */
#include "platform/printing/pdf_file_check.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <fstream>
#include <string_view>

namespace orbelin::printing {
namespace {

// PDF readers accept the header anywhere in the first kilobyte (junk before it is common).
constexpr std::size_t kHeaderWindow = 1024;

enum class Start { Empty, Pdf, Other };

Start StartOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string start(kHeaderWindow, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than the window ends the read early, but gcount still holds what arrived: 300
    // bytes leave 300 characters. Without the cut, the zero padding would keep an empty file from
    // being seen as empty.
    start.resize(static_cast<std::size_t>(file.gcount()));
    if (start.empty())
        return Start::Empty;
    // The whole marker must lie inside the window, so it can start at offset 1019 at the latest.
    return start.find("%PDF-") != std::string::npos ? Start::Pdf : Start::Other;
}

[[noreturn]] void FailDamaged(const std::string& shownName, const std::string& detail)
{
    throw PdfFileError(ORBELIN_TRANSLATABLE("Error", "The PDF file “%1” is damaged or incomplete (%2). Get the "
                                                     "file again, then print it."),
                       {shownName, detail}, kWholeReason);
}

}  // namespace

int CheckPdfFile(const std::filesystem::path& path, const std::string& shownName)
{
    switch (StartOf(path)) {
    case Start::Empty:
        throw PdfFileError(ORBELIN_TRANSLATABLE("Error", "The file “%1” is empty: there is nothing in it to "
                                                         "print. Get the file again, then print it."),
                           {shownName}, kWholeReason);
    case Start::Other:
        throw PdfFileError(ORBELIN_TRANSLATABLE("Error", "The file “%1” is not a PDF file, though its name says "
                                                         "so. Open it with the program it belongs to and print "
                                                         "it from there."),
                           {shownName}, kWholeReason);
    case Start::Pdf:
        break;
    }

    // Declared outside the try because its warnings and permissions are read after it.
    QPDF pdf;
    // Only stops qpdf printing warnings itself; they are still collected for anyWarnings below.
    pdf.setSuppressWarnings(true);
    int pages = 0;
    try {
        pdf.processFile(path.c_str());
        pages = static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
    } catch (const QPDFExc& error) {
        // Told apart from damage, as the file may be sound. One that opens without a password but
        // carries restrictions passes here and meets the permission check.
        if (error.getErrorCode() == qpdf_e_password)
            throw PdfFileError(ORBELIN_TRANSLATABLE("Error", "The PDF file “%1” is protected by a password, which "
                                                             "this program cannot give. Open it in a PDF reader "
                                                             "with its password and print it from there."),
                               {shownName}, kWholeReason);
        FailDamaged(shownName, error.getMessageDetail());
    } catch (const std::exception& error) {
        FailDamaged(shownName, error.what());
    }
    // qpdf mends much of what it finds wrong, and says what it mended.
    if (pdf.anyWarnings())
        FailDamaged(shownName, pdf.getWarnings().front().getMessageDetail());
    if (pages == 0)
        FailDamaged(shownName, "no page");
    // The weakest print permission: a file limited to low-resolution printing is accepted, and an
    // unencrypted one has no limits.
    if (!pdf.allowPrintLowRes())
        throw PdfFileError(ORBELIN_TRANSLATABLE("Error", "The PDF file “%1” does not allow printing: its author "
                                                         "has turned printing off. Ask the author for a copy that "
                                                         "may be printed."),
                           {shownName}, kWholeReason);
    return pages;
}

}  // namespace orbelin::printing
