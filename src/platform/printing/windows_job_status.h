#pragma once
// What the Windows spooler's account of a job means: the status bits and text of its JOB_INFO
// (GetJobW) and the status bits of its printer, read as the phase the batch follows. Standard
// C++ only, so that the reading is checked on every system; the bits carry the values Microsoft
// documents for winspool.h, which the Windows build checks against the header itself.
#include "model/spooled_job.h"

#include <cstdint>
#include <string_view>

namespace orbelin::printing {

// JOB_STATUS_* of JOB_INFO_1's and JOB_INFO_2's Status.
namespace job_status {
inline constexpr uint32_t kPaused = 0x1;
inline constexpr uint32_t kError = 0x2;
inline constexpr uint32_t kDeleting = 0x4;
inline constexpr uint32_t kSpooling = 0x8;
inline constexpr uint32_t kPrinting = 0x10;
inline constexpr uint32_t kOffline = 0x20;
inline constexpr uint32_t kPaperOut = 0x40;
inline constexpr uint32_t kPrinted = 0x80;
inline constexpr uint32_t kDeleted = 0x100;
inline constexpr uint32_t kBlockedDevq = 0x200;
inline constexpr uint32_t kUserIntervention = 0x400;
inline constexpr uint32_t kRestart = 0x800;
inline constexpr uint32_t kComplete = 0x1000;
}  // namespace job_status

// PRINTER_STATUS_PAUSED of PRINTER_INFO_2's Status: the queue holds every job.
inline constexpr uint32_t kPrinterStatusPaused = 0x1;

// The job's phase from its Status bits; its reason is the spooler's own text (pStatus) when it
// gives one. A stopped job without one gets a sentence of ours for its most telling bit (English
// source texts of the context "SpooledJob"), and so does a pending job in a paused printer.
model::SpooledJobState WindowsJobState(uint32_t status, std::u16string_view statusText, uint32_t printerStatus);

}  // namespace orbelin::printing
