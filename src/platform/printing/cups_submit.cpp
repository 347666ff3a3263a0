#include "platform/printing/cups_submit.h"

#include "platform/printing/print_error.h"
#include "platform/printing/print_system.h"
#include "platform/printing/spooled_jobs.h"

#include <QFile>

#include <cups/cups.h>

#include <string>

namespace orbelin::printing {
namespace {

// `queue` is a queue's name without an instance: the name the scheduler knows the job's queue by.
int PrintFile(const char* queue, const QString& filePath, const QString& title, int optionCount, cups_option_t* options)
{
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue, QFile::encodeName(filePath).constData(),
                                   title.toUtf8().constData(), optionCount, options);
    if (job == 0) {
        // Without a scheduler libcups reports errno's text ("No such file or directory").
        if (!PrintSystemReachable())
            throw PrintSystemUnreachable(cupsServer());
        // The scheduler's own words (in English) follow ours.
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The printer refused the print job (%1). Check the "
                                                       "printer's queue in the system's printer settings."),
                         {cupsLastErrorString()}, kWholeReason);
    }
    // Taken by the spooler: the batch follows it there until the spooler has finished with it.
    RecordSpooledJob({QString::fromUtf8(queue).toStdU16String(), job});
    return job;
}

}  // namespace

void SubmitPrintFile(const QString& printerName, const QString& filePath, const QString& title)
{
    // A queue name may carry an instance ("queue/instance"); the job goes to the queue.
    const QByteArray queue = printerName.section(u'/', 0, 0).toUtf8();
    PrintFile(queue.constData(), filePath, title, 0, nullptr);
}

struct DefaultDestination::Dest {
    cups_dest_t* dest = nullptr;
    ~Dest() { cupsFreeDests(1, dest); }
};

DefaultDestination::DefaultDestination() : dest_(std::make_unique<Dest>())
{
    dest_->dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest_->dest != nullptr)
        return;
    // Without a scheduler libcups answers "No default destination." too.
    if (!PrintSystemReachable())
        throw PrintSystemUnreachable(cupsServer());
    throw PrintError(ORBELIN_TRANSLATABLE("Error", "There is no default printer. Choose one in the system's "
                                                   "printer settings, then print again."),
                     {}, kWholeReason);
}

DefaultDestination::~DefaultDestination() = default;

QString DefaultDestinationName()
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr)
        return {};
    const QString name = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return name;
}

QString DefaultDestination::Name() const
{
    return QString::fromUtf8(dest_->dest->name);
}

void DefaultDestination::Submit(const QString& filePath, const QString& title) const
{
    const cups_dest_t& dest = *dest_->dest;
    int count = 0;
    cups_option_t* options = nullptr;
    for (int i = 0; i < dest.num_options; ++i)
        count = cupsAddOption(dest.options[i].name, dest.options[i].value, count, &options);
    count = cupsAddOption("copies", "1", count, &options);
    try {
        PrintFile(dest.name, filePath, title, count, options);
    } catch (...) {
        cupsFreeOptions(count, options);
        throw;
    }
    cupsFreeOptions(count, options);
}

}  // namespace orbelin::printing
