#pragma once
// One copy of a PDF file on the default printer, as the file is: the printer's own software
// fits it to the paper. On Linux the file goes to CUPS after qpdf has read it whole
// (pdf_file_check.h); on Windows, which cannot print a PDF by itself, the application
// registered to print PDF files ("printto", as Explorer's Print uses) prints it.
#include <functional>
#include <string>

namespace orbelin::printing {

// Prints one copy of the PDF at `path` on the default printer as one job, titled with the
// file's name. processEvents keeps the window's events flowing while the job is prepared (on
// Windows, while the PDF application is awaited). Throws an orbelin::Error whose text names
// the file and what to do when nothing can be printed: no default printer, a file that cannot
// be read or is no printable PDF, no application to print it, a refused job.
void PrintPdfCopy(const std::u16string& path, const std::function<void()>& processEvents);

}  // namespace orbelin::printing
