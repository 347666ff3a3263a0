/*
 * Checks how WindowsJobState turns a job's status bits, the spooler's own text and the printer's
 * status into one phase and a reason to show. A table holds one combination per row, and a single
 * loop runs them all. Rows with several bits set pin which bit wins: an error outranks printing,
 * offline outranks paused, and paused outranks printing.
 */
#include "platform/printing/windows_job_status.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelin::printing {
namespace {

using Phase = model::SpooledJobState::Phase;
namespace bit = job_status;

TEST(WindowsJobStatusTest, StatusBitsAndTextsReadAsThePhaseAndItsReason)
{
    const struct {
        uint32_t status;
        std::u16string_view text;
        // Makes a difference only for a waiting job without text of its own: a paused printer then
        // gives the reason. The job already printing on a paused printer gets none.
        uint32_t printerStatus;
        Phase phase;
        std::u16string_view reason;
    } cases[] = {
        {0, u"", 0, Phase::Pending, u""},
        {bit::kRestart, u"", 0, Phase::Pending, u""},
        {0, u"", kPrinterStatusPaused, Phase::Pending, u"The printer is paused."},
        {0, u"Waiting for the driver", kPrinterStatusPaused, Phase::Pending, u"Waiting for the driver"},
        {bit::kSpooling, u"", 0, Phase::Printing, u""},
        {bit::kPrinting, u"", kPrinterStatusPaused, Phase::Printing, u""},
        {bit::kPaused, u"", 0, Phase::Held, u""},
        {bit::kPaused | bit::kPrinting, u"", 0, Phase::Held, u""},
        {bit::kPrinted, u"", 0, Phase::Completed, u""},
        {bit::kComplete, u"", 0, Phase::Completed, u""},
        // Sent whole, then taken off the queue: it printed.
        {bit::kPrinted | bit::kDeleting, u"", 0, Phase::Completed, u""},
        {bit::kDeleting, u"", 0, Phase::Canceled, u""},
        {bit::kDeleted | bit::kPrinting, u"", 0, Phase::Canceled, u""},
        {bit::kError | bit::kPrinting, u"", 0, Phase::Stopped, u"The printer reported an error."},
        {bit::kOffline, u"", 0, Phase::Stopped, u"The printer is offline."},
        {bit::kPaperOut | bit::kError | bit::kOffline, u"", 0, Phase::Stopped, u"The printer is out of paper."},
        {bit::kUserIntervention | bit::kError, u"", 0, Phase::Stopped, u"The printer needs attention."},
        {bit::kBlockedDevq, u"", 0, Phase::Stopped, u"The printer's driver cannot print the job."},
        {bit::kPaused | bit::kOffline, u"", 0, Phase::Stopped, u"The printer is offline."},
        // The spooler's own words come first, in its language.
        {bit::kError, u"卡纸", 0, Phase::Stopped, u"卡纸"},
        {bit::kPrinting, u"Page 3 of 9", 0, Phase::Printing, u"Page 3 of 9"},
    };
    for (const auto& c : cases) {
        // A failed EXPECT does not end the loop, so the trace names the row by its two numbers.
        // std::hex stays in force for the second number too. Rows that differ only in text share a
        // trace.
        SCOPED_TRACE(testing::Message() << "status 0x" << std::hex << c.status << " printer 0x" << c.printerStatus);
        const model::SpooledJobState state = WindowsJobState(c.status, c.text, c.printerStatus);
        EXPECT_EQ(state.phase, c.phase);
        EXPECT_EQ(state.reason, c.reason);
    }
}

}  // namespace
}  // namespace orbelin::printing
