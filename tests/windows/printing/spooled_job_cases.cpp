// Prints a small grey page through the GDI printer port, as a picture copy does, and asks the
// spooler about the job it recorded; what it did and heard goes to standard output, one fact a
// line, for the checker on the Linux side.
//
//   orbelin_spooled_job_cases print     (one job, then the spooler's answers until it has
//                                        finished with it, at most a minute; then a job id and
//                                        a printer that do not exist)
//   orbelin_spooled_job_cases abort     (a job begun, drawn and aborted)
#include "platform/printing/gdi_printer_port.h"
#include "platform/printing/spooled_job_query.h"
#include "platform/printing/spooled_jobs.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

namespace printing = orbelin::printing;
using orbelin::model::SpooledJob;
using orbelin::model::SpooledJobState;
using Phase = SpooledJobState::Phase;

// Generous: the spooler is local and answers in milliseconds; this only catches a hang.
constexpr int kBoundMs = 30'000;

std::string Utf8(const std::u16string& text)
{
    const std::wstring wide(text.begin(), text.end());
    if (wide.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

void Print(const char* what, const SpooledJobState& state)
{
    std::printf("%s %s %s\n", what, orbelin::model::PhaseKeyword(state.phase), Utf8(state.reason).c_str());
}

// The port's own steps with a grey picture; aborted instead of ended when asked.
void PrintGreyPage(printing::GdiPrinterPort& port, bool abort)
{
    port.DeviceResolution();
    port.SetTitle(u"Orbelin followed job");
    orbelin::imaging::Bitmap32 grey(40, 30);
    for (int32_t y = 0; y < grey.Height(); ++y)
        for (int32_t x = 0; x < grey.Width(); ++x)
            grey.Row(y)[x] = orbelin::imaging::Bitmap32::Pixel(128, 128, 128);
    port.BeginDoc();
    port.StretchDraw({0, 0, 40, 30}, grey);
    if (abort)
        port.Abort();
    else
        port.EndDoc();
}

// The spooler's answers from the job's hand-over on, each one that differs from the one before
// with the milliseconds since, until it has finished with the job or a minute has passed.
void Follow(const SpooledJob& job)
{
    const ULONGLONG started = GetTickCount64();
    SpooledJobState last{Phase::Unknown, u"(none yet)"};
    for (bool first = true;; first = false) {
        const SpooledJobState state = printing::QuerySpooledJob(job, kBoundMs);
        if (first)
            Print("first", state);
        if (state != last) {
            std::printf("after %llu ms: ", static_cast<unsigned long long>(GetTickCount64() - started));
            Print("answer", state);
        }
        last = state;
        if (state.Settled() || GetTickCount64() - started > 60'000)
            break;
        Sleep(50);
    }
    Print("last", last);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool abort = argc == 2 && std::strcmp(argv[1], "abort") == 0;
    if (argc != 2 || (!abort && std::strcmp(argv[1], "print") != 0)) {
        std::fprintf(stderr, "usage: orbelin_spooled_job_cases print|abort\n");
        return 2;
    }
    printing::GdiPrinterPort port;
    try {
        PrintGreyPage(port, abort);
    } catch (const std::exception& error) {
        std::printf("failed %s\n", error.what());
        return 1;
    }
    const std::vector<SpooledJob> jobs = printing::TakeSpooledJobs();
    std::printf("recorded %zu\n", jobs.size());
    for (const SpooledJob& job : jobs)
        std::printf("job %d printer %s\n", static_cast<int>(job.id), Utf8(job.printer).c_str());
    if (abort || jobs.size() != 1)
        return 0;
    std::fflush(stdout);
    Follow(jobs.front());
    Print("missing-id", printing::QuerySpooledJob({jobs.front().printer, jobs.front().id + 100'000}, kBoundMs));
    Print("missing-printer", printing::QuerySpooledJob({u"Orbelin no such printer", jobs.front().id}, kBoundMs));
    return 0;
}
