#include "platform/printing/windows_job_status.h"

#include "model/errors.h"

#include <string>

namespace orbelin::printing {
namespace {

using Phase = model::SpooledJobState::Phase;

bool Any(uint32_t status, uint32_t bits)
{
    return (status & bits) != 0;
}

// Our sentences are ASCII: each character is its own UTF-16 code unit.
std::u16string Text(const char* ascii)
{
    return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
}

// The bit that tells the user most about what to do, first.
const char* StoppedBecause(uint32_t status)
{
    using namespace job_status;
    if (Any(status, kPaperOut))
        return ORBELIN_TRANSLATABLE("SpooledJob", "The printer is out of paper.");
    if (Any(status, kOffline))
        return ORBELIN_TRANSLATABLE("SpooledJob", "The printer is offline.");
    if (Any(status, kUserIntervention))
        return ORBELIN_TRANSLATABLE("SpooledJob", "The printer needs attention.");
    if (Any(status, kBlockedDevq))
        return ORBELIN_TRANSLATABLE("SpooledJob", "The printer's driver cannot print the job.");
    return ORBELIN_TRANSLATABLE("SpooledJob", "The printer reported an error.");
}

Phase PhaseOf(uint32_t status)
{
    using namespace job_status;
    // Printed first: a job the spooler sent whole may then be deleted from the queue.
    if (Any(status, kPrinted | kComplete))
        return Phase::Completed;
    if (Any(status, kDeleting | kDeleted))
        return Phase::Canceled;
    if (Any(status, kError | kOffline | kPaperOut | kUserIntervention | kBlockedDevq))
        return Phase::Stopped;
    if (Any(status, kPaused))
        return Phase::Held;
    if (Any(status, kSpooling | kPrinting))
        return Phase::Printing;
    return Phase::Pending;
}

}  // namespace

model::SpooledJobState WindowsJobState(uint32_t status, std::u16string_view statusText, uint32_t printerStatus)
{
    model::SpooledJobState state;
    state.phase = PhaseOf(status);
    state.reason = statusText;
    if (state.reason.empty() && state.phase == Phase::Stopped)
        state.reason = Text(StoppedBecause(status));
    else if (state.reason.empty() && state.phase == Phase::Pending && Any(printerStatus, kPrinterStatusPaused))
        state.reason = Text(ORBELIN_TRANSLATABLE("SpooledJob", "The printer is paused."));
    return state;
}

}  // namespace orbelin::printing
