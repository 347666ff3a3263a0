#pragma once
// Printing on the system's default CUPS destination: one document, one copy, one job.
#include "automation_object.h"

#include <optional>

namespace orbelin::office {

class OfficeDocument;

class DefaultPrinter {
public:
    // Renders the document to a PDF in a private temporary directory and submits it as one job
    // of one copy, titled with the document's file name. Throws MemberFailure when there is no
    // default printer, the rendering fails or the scheduler refuses the job.
    PrintedCopy PrintOneCopy(OfficeDocument& document);
};

}  // namespace orbelin::office
