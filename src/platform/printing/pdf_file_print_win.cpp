// A PDF file printed on Windows, which has no PDF printing of its own: through the application
// registered for the file type's "printto" verb, as Explorer's Print on another printer does,
// given the default printer's name. The program then waits, keeping the window's events
// flowing, until a new job shows in that printer's queue or the application ends: bounded, as
// an application may stay open, or wait for its user, for ever.
#include "platform/printing/pdf_file_print.h"

#include "platform/printing/default_printer_name_win.h"
#include "platform/printing/print_error.h"
#include "platform/printing/spooled_jobs.h"

#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>
#include <winspool.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace orbelin::printing {
namespace {

// How long the application has to hand a job to the spooler: a PDF reader's first start on a
// slow machine takes tens of seconds.
constexpr ULONGLONG kHandOverBoundMs = 120'000;
// After the application ended: a launcher that passes the file to a running copy of itself
// ends before that copy prints.
constexpr ULONGLONG kAfterEndMs = 5'000;
constexpr DWORD kLookEveryMs = 100;

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The command registered for printing files of the extension on another printer; empty when
// there is none.
std::wstring PrintToCommand(const std::wstring& extension)
{
    DWORD size = 0;
    if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, extension.c_str(), L"printto", nullptr, &size) != S_FALSE ||
        size == 0)
        return {};
    std::vector<wchar_t> command(size);
    if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, extension.c_str(), L"printto", command.data(), &size) != S_OK)
        return {};
    return std::wstring(command.data());
}

// The program's file name, from the command's first word.
std::wstring ProgramOf(const std::wstring& command)
{
    std::wstring program;
    if (!command.empty() && command.front() == L'"')
        program = command.substr(1, command.find(L'"', 1) - 1);
    else
        program = command.substr(0, command.find(L' '));
    return std::filesystem::path(program).filename().wstring();
}

// The ids of the jobs in the printer's queue; false when the queue cannot be read (the job is
// then known only by the application's end).
class PrinterQueue {
public:
    explicit PrinterQueue(const std::wstring& printer)
    {
        std::wstring name = printer;
        if (!OpenPrinterW(name.data(), &handle_, nullptr))
            handle_ = nullptr;
    }
    ~PrinterQueue()
    {
        if (handle_)
            ClosePrinter(handle_);
    }
    PrinterQueue(const PrinterQueue&) = delete;
    PrinterQueue& operator=(const PrinterQueue&) = delete;

    bool Jobs(std::set<DWORD>& ids) const
    {
        ids.clear();
        if (!handle_)
            return false;
        DWORD needed = 0, count = 0;
        EnumJobsW(handle_, 0, 0xFFFF, 1, nullptr, 0, &needed, &count);
        if (needed == 0)
            return GetLastError() == ERROR_SUCCESS || GetLastError() == ERROR_INSUFFICIENT_BUFFER;
        std::vector<BYTE> buffer(needed);
        if (!EnumJobsW(handle_, 0, 0xFFFF, 1, buffer.data(), needed, &needed, &count))
            return false;
        const auto* jobs = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
        for (DWORD i = 0; i < count; ++i)
            ids.insert(jobs[i].JobId);
        return true;
    }

private:
    HANDLE handle_ = nullptr;
};

// The first job id in the queue that was not there before; 0 when there is none (or the queue
// cannot be read). The spooler's ids are never 0.
DWORD NewJobIn(const PrinterQueue& queue, const std::set<DWORD>& before)
{
    std::set<DWORD> now;
    if (!queue.Jobs(now))
        return 0;
    const auto added = std::find_if(now.begin(), now.end(), [&](DWORD id) { return before.count(id) == 0; });
    return added == now.end() ? 0 : *added;
}

class ProcessHandle {
public:
    explicit ProcessHandle(HANDLE handle) : handle_(handle) {}
    ~ProcessHandle()
    {
        if (handle_)
            CloseHandle(handle_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

void PrintPdfCopy(const std::u16string& path, const std::function<void()>& processEvents)
{
    const std::wstring file(path.begin(), path.end());
    const std::string shownName = Utf8(std::filesystem::path(file).filename().wstring());
    const std::wstring printer = DefaultPrinterName();
    if (printer.empty())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "There is no default printer. Choose one in the system's "
                                                       "printer settings, then print again."),
                         {}, kWholeReason);
    const std::wstring command = PrintToCommand(PathFindExtensionW(file.c_str()));
    if (command.empty())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "No application that prints PDF files is installed, so "
                                                       "“%1” was not printed. Install a PDF reader that can print "
                                                       "(one that adds itself to Print in Explorer), then print "
                                                       "again."),
                         {shownName}, kWholeReason);
    const std::string program = Utf8(ProgramOf(command));

    const PrinterQueue queue(printer);
    std::set<DWORD> before;
    queue.Jobs(before);
    const std::wstring parameters = L"\"" + printer + L"\"";
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // No message box of the shell's own: the reason is ours to give.
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.lpVerb = L"printto";
    execute.lpFile = file.c_str();
    execute.lpParameters = parameters.c_str();
    execute.nShow = SW_SHOWMINNOACTIVE;
    if (!ShellExecuteExW(&execute)) {
        const DWORD error = GetLastError();
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "The application that prints PDF files (%2) cannot be "
                                                       "started for “%1” (system error %3). Check that it is "
                                                       "installed whole, then print again."),
                         {shownName, program, std::to_string(error)}, kWholeReason);
    }
    // No process when the file went to a running application by other means (DDE): only the
    // queue then tells.
    const ProcessHandle process(execute.hProcess);

    const ULONGLONG started = GetTickCount64();
    ULONGLONG endedAt = 0;
    DWORD exitCode = 0;
    for (;;) {
        // The job the application made, for the batch to follow.
        if (const DWORD job = NewJobIn(queue, before)) {
            RecordSpooledJob({std::u16string(printer.begin(), printer.end()), static_cast<int32_t>(job)});
            return;
        }
        if (endedAt == 0 && (!process.Get() || WaitForSingleObject(process.Get(), kLookEveryMs) == WAIT_OBJECT_0)) {
            endedAt = GetTickCount64();
            if (process.Get())
                GetExitCodeProcess(process.Get(), &exitCode);
        } else if (endedAt != 0) {
            Sleep(kLookEveryMs);
        }
        processEvents();
        const ULONGLONG now = GetTickCount64();
        if (endedAt != 0 && now - endedAt >= kAfterEndMs) {
            if (exitCode != 0)
                throw PrintError(ORBELIN_TRANSLATABLE("Error", "The application that prints PDF files (%2) ended "
                                                               "with code %3 without printing “%1”. Open the file "
                                                               "in it to see why, then print again."),
                                 {shownName, program, std::to_string(exitCode)}, kWholeReason);
            // It ended well: a job that went through the queue between two looks is not seen.
            return;
        }
        if (now - started >= kHandOverBoundMs)
            throw PrintError(ORBELIN_TRANSLATABLE("Error", "The application that prints PDF files (%2) has not "
                                                           "given the printer a job for “%1” within two minutes. "
                                                           "It may still print it: look at the printer's queue "
                                                           "before printing the file again."),
                             {shownName, program}, kWholeReason);
    }
}

}  // namespace orbelin::printing
