#include "platform/printing/cups_submit.h"

#include "platform/printing/print_error.h"
#include "platform/printing/print_system.h"

#include <QFile>

#include <cups/cups.h>

#include <string>

namespace orbelin::printing {

void SubmitPrintFile(const QString& printerName, const QString& filePath, const QString& title)
{
    // A queue name may carry an instance ("queue/instance"); the job goes to the queue.
    const QByteArray queue = printerName.section(u'/', 0, 0).toUtf8();
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), QFile::encodeName(filePath).constData(),
                                   title.toUtf8().constData(), 0, nullptr);
    if (job == 0) {
        // Without a scheduler libcups reports errno's text ("No such file or directory").
        if (!PrintSystemReachable())
            throw PrintSystemUnreachable(cupsServer());
        // The scheduler's own words (in English) follow ours.
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The printer refused the print job (%1). Check the "
                                                       "printer's queue in the system's printer settings."),
                         {cupsLastErrorString()}, kWholeReason);
    }
}

}  // namespace orbelin::printing
