#include "app/program_services.h"

#include "platform/automation/variant.h"
#include "platform/printing/default_printer_query.h"
#include "platform/printing/pdf_file_print.h"
#include "platform/printing/picture_file_print.h"
#include "platform/printing/picture_print.h"
#include "platform/printing/spooled_job_query.h"
#include "platform/printing/spooled_jobs.h"

#include <QCoreApplication>

namespace orbelin::app {

decltype(forms::FormServices::printPicture) PictureCopiesThrough(printing::PrinterPort& printer)
{
    return [&printer](const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm) {
        printing::PrintPictureCopy(
            printer, [] { QCoreApplication::processEvents(); }, path, pageWidthMm, pageHeightMm);
    };
}

decltype(forms::FormServices::printPictureFile) PictureFileCopiesThrough(printing::PrinterPort& printer)
{
    return [&printer](const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm) {
        printing::PrintPictureFileCopy(
            printer, [] { QCoreApplication::processEvents(); }, path, pageWidthMm, pageHeightMm);
    };
}

decltype(forms::FormServices::printPdf) PdfCopies()
{
    return [](const std::u16string& path) { printing::PrintPdfCopy(path, [] { QCoreApplication::processEvents(); }); };
}

decltype(forms::FormServices::defaultPrinter) DefaultPrinterQuery()
{
    // A scheduler that takes the connection and then says nothing is given this long.
    constexpr int kBoundMs = 4000;
    return [] { return printing::QueryDefaultPrinter(kBoundMs); };
}

decltype(forms::FormServices::takeSpooledJobs) SpooledJobsTaken(automation::AutomationFactory& automation)
{
    return [&automation] {
        // A job is printed by one back-end: its pictures' and PDFs' jobs, or its office server's.
        std::vector<model::SpooledJob> jobs = printing::TakeSpooledJobs();
        for (model::SpooledJob& job : automation.TakeSpooledJobs())
            jobs.push_back(std::move(job));
        return jobs;
    };
}

decltype(forms::FormServices::spooledJobState) SpooledJobQuery()
{
    // As for the printer line: a spooler that takes the connection and says nothing.
    constexpr int kBoundMs = 4000;
    return [](const model::SpooledJob& job) { return printing::QuerySpooledJob(job, kBoundMs); };
}

}  // namespace orbelin::app
