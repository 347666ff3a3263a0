/*
 * Prints a document by rendering it to a temporary PDF and handing that to CUPS; failures found
 * here are thrown as a MemberFailure with a reason and the document's path. The destination looked
 * up at the start supplies the queue's name and options, so it is held until the job is submitted.
 * A failed lookup or submission does not tell by itself whether the scheduler is there, so each is
 * followed by a check of the print system that picks the reason.
 */
#include "default_printer.h"

#include "automation_object.h"
#include "busy_watch.h"
#include "office_document.h"
#include "platform/automation/localserver/wire_keys.h"
#include "platform/printing/print_system.h"

#include <QFile>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <memory>

namespace orbelin::office {
namespace {

struct DestinationDeleter {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

// The job options as `lp` builds them: the destination's own (lpoptions), then one copy.
class JobOptions {
public:
    explicit JobOptions(const cups_dest_t& destination)
    {
        // cupsAddOption may move the array and returns the new count, so both are taken over at
        // each call.
        for (int i = 0; i < destination.num_options; ++i)
            count_ = cupsAddOption(destination.options[i].name, destination.options[i].value, count_, &options_);
        // Added last because a later value replaces an earlier one of the same name: a saved
        // copies=3 becomes copies=1.
        count_ = cupsAddOption("copies", "1", count_, &options_);
    }
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    // A copy would free the same option array a second time.
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

MemberFailure Unreachable(const OfficeDocument& document)
{
    return MemberFailure(QStringLiteral("The print system (CUPS) cannot be reached at %1: \"%2\" was not printed.")
                             .arg(QString::fromUtf8(cupsServer()), document.fileName()),
                         FailureReason{automation::wire::reason::kPrintSystemUnreachable, document.path()});
}

}  // namespace

PrintedCopy DefaultPrinter::PrintOneCopy(OfficeDocument& document)
{
    // Asked first, so that nothing is rendered in vain.
    const Destination destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    // Without a scheduler libcups answers "No default destination." too.
    if (!destination && !printing::PrintSystemReachable())
        throw Unreachable(document);
    if (!destination)
        throw MemberFailure(QStringLiteral("No default printer: \"%1\" was not printed.").arg(document.fileName()),
                            FailureReason{automation::wire::reason::kNoDefaultPrinter, document.path()});

    // Removed with the PDF in it when the function is left, by return or by throw.
    QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/print-XXXXXX"));
    if (!directory.isValid())
        throw MemberFailure(QStringLiteral("No private temporary directory to print \"%1\": %2")
                                .arg(document.fileName(), directory.errorString()),
                            FailureReason{automation::wire::reason::kRenderFailed, document.path()});
    const QString pdf = directory.filePath(QStringLiteral("print.pdf"));
    {
        // The block ends the watch before the job is submitted.
        const BusyWatch busy(document.path());
        document.SaveAsPdf(pdf);
    }

    // The scheduler has its own copy of the file when the call returns.
    const JobOptions options(*destination);
    const int job = cupsPrintFile(destination->name, QFile::encodeName(pdf).constData(),
                                  document.fileName().toUtf8().constData(), options.count(), options.options());
    // 0 also for a queue that does not exist, so the id is what tells.
    if (job == 0 && !printing::PrintSystemReachable())
        throw Unreachable(document);
    // The scheduler answers here, so its own error text is reported. All three texts go in through
    // one arg call: a "%2" in the file name is not replaced by the queue's name.
    if (job == 0)
        throw MemberFailure(QStringLiteral("Printing \"%1\" on \"%2\" failed: %3")
                                .arg(document.fileName(), QString::fromUtf8(destination->name),
                                     QString::fromUtf8(cupsLastErrorString())),
                            FailureReason{automation::wire::reason::kPrintRefused, document.path(),
                                          QString::fromUtf8(destination->name)});
    PrintedCopy printed{SpooledJob{QString::fromUtf8(destination->name), job}, std::nullopt};
    // The job is already submitted at this point, so pictures left out make a notice, not a
    // failure.
    if (document.remotePictures() > 0)
        printed.notice =
            Notice{automation::wire::notice::kRemotePicturesLeftOut, document.path(), document.remotePictures()};
    return printed;
}

}  // namespace orbelin::office
