// A job in the Windows spooler: the printer opened by its name (OpenPrinterW), the job asked for
// by its id (GetJobW, level 1), its status read by WindowsJobState. The spooler answers these
// calls locally; a printer shared from another computer may make them wait on the network, so
// they run under the caller's bound (AskSpoolerWithin).
//
// Windows deletes a job from the queue once it has printed, unless the printer keeps printed
// documents: a job the spooler no longer lists (GetJobW fails with ERROR_INVALID_PARAMETER) is
// Gone, as the spooler cannot tell then whether it printed or was canceled.
#include "platform/printing/spooled_job_query.h"

#include "platform/printing/bounded_spooler_call.h"
#include "platform/printing/windows_job_status.h"

#include <windows.h>

#include <winspool.h>

#include <string>
#include <vector>

namespace orbelin::printing {
namespace {

using Phase = model::SpooledJobState::Phase;

static_assert(job_status::kPaused == JOB_STATUS_PAUSED && job_status::kError == JOB_STATUS_ERROR &&
              job_status::kDeleting == JOB_STATUS_DELETING && job_status::kSpooling == JOB_STATUS_SPOOLING &&
              job_status::kPrinting == JOB_STATUS_PRINTING && job_status::kOffline == JOB_STATUS_OFFLINE &&
              job_status::kPaperOut == JOB_STATUS_PAPEROUT && job_status::kPrinted == JOB_STATUS_PRINTED &&
              job_status::kDeleted == JOB_STATUS_DELETED && job_status::kBlockedDevq == JOB_STATUS_BLOCKED_DEVQ &&
              job_status::kUserIntervention == JOB_STATUS_USER_INTERVENTION &&
              job_status::kRestart == JOB_STATUS_RESTART && job_status::kComplete == JOB_STATUS_COMPLETE &&
              kPrinterStatusPaused == PRINTER_STATUS_PAUSED);

class OpenedPrinter {
public:
    explicit OpenedPrinter(const std::u16string& name)
    {
        std::wstring wide(name.begin(), name.end());
        if (!OpenPrinterW(wide.data(), &handle_, nullptr))
            handle_ = nullptr;
    }
    ~OpenedPrinter()
    {
        if (handle_)
            ClosePrinter(handle_);
    }
    OpenedPrinter(const OpenedPrinter&) = delete;
    OpenedPrinter& operator=(const OpenedPrinter&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// The printer's status bits; 0 when they cannot be read (the job's own bits still count).
DWORD PrinterStatus(HANDLE printer)
{
    DWORD size = 0;
    GetPrinterW(printer, 2, nullptr, 0, &size);
    if (size == 0)
        return 0;
    std::vector<BYTE> buffer(size);
    if (!GetPrinterW(printer, 2, buffer.data(), size, &size))
        return 0;
    return reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->Status;
}

model::SpooledJobState AskSpooler(const model::SpooledJob& job)
{
    const OpenedPrinter printer(job.printer);
    if (!printer.Get())
        return {};
    const DWORD id = static_cast<DWORD>(job.id);
    // Wine's spooler (8.0) fails for a job it does not list without setting an error: the error
    // is cleared before each call, so that its failure reads as the job being gone.
    DWORD size = 0;
    std::vector<BYTE> buffer;
    SetLastError(ERROR_SUCCESS);
    if (!GetJobW(printer.Get(), id, 1, nullptr, 0, &size) && GetLastError() == ERROR_INSUFFICIENT_BUFFER && size > 0) {
        buffer.resize(size);
        SetLastError(ERROR_SUCCESS);
        if (!GetJobW(printer.Get(), id, 1, buffer.data(), size, &size))
            buffer.clear();
    }
    if (buffer.empty()) {
        const DWORD error = GetLastError();
        return error == ERROR_INVALID_PARAMETER || error == ERROR_SUCCESS ? model::SpooledJobState{Phase::Gone, {}}
                                                                          : model::SpooledJobState{};
    }
    const auto& info = *reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    std::u16string text;
    if (info.pStatus)
        text.assign(info.pStatus, info.pStatus + wcslen(info.pStatus));
    const model::SpooledJobState state = WindowsJobState(info.Status, text, 0);
    // Only a pending job's reason may come from its printer: asked for then alone.
    if (state.phase != Phase::Pending || !state.reason.empty())
        return state;
    return WindowsJobState(info.Status, text, PrinterStatus(printer.Get()));
}

}  // namespace

model::SpooledJobState QuerySpooledJob(const model::SpooledJob& job, int boundMs)
{
    return AskSpoolerWithin([job] { return AskSpooler(job); }, boundMs);
}

}  // namespace orbelin::printing
