/*
 * Turns the family a file was expected to belong to into a failure whose message and reason code
 * both tell that family, with the path in each.
 */
#include "document_family.h"

#include "platform/automation/localserver/wire_keys.h"

namespace orbelin::office {

MemberFailure NotOfFamily(const QString& path, DocumentFamily family)
{
    namespace reason = automation::wire::reason;
    if (family == DocumentFamily::WordProcessing)
        return MemberFailure(
            QStringLiteral("\"%1\" is not a word-processing document that LibreOffice can read.").arg(path),
            FailureReason{reason::kNotWordProcessing, path});
    if (family == DocumentFamily::Presentation)
        return MemberFailure(QStringLiteral("\"%1\" is not a presentation that LibreOffice can read.").arg(path),
                             FailureReason{reason::kNotPresentation, path});
    // Reached for Spreadsheet, and also for a family added to the enum without a branch of its own
    // above.
    return MemberFailure(QStringLiteral("\"%1\" is not a spreadsheet that LibreOffice can read.").arg(path),
                         FailureReason{reason::kNotSpreadsheet, path});
}

}  // namespace orbelin::office
