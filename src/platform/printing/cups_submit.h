#pragma once
#include <QString>

namespace orbelin::printing {

// Hands a finished print file to the CUPS queue as one job with the given title.
// Throws PrintError with the scheduler's reason when the job is refused.
void SubmitPrintFile(const QString& printerName, const QString& filePath, const QString& title);

}  // namespace orbelin::printing
