/*
 * Polls a directory for job-*.pdf files on a background thread and notes when their number first
 * exceeds the count taken at construction. Construct the watch before starting the print, or a
 * quick job falls into that starting count. Each watch reports one arrival.
 */
#include "job_capture_watch.h"

#include <QDir>

namespace {

qsizetype Jobs(const QDir& out)
{
    return out.entryList({QStringLiteral("job-*.pdf")}, QDir::Files).size();
}

}  // namespace

JobCaptureWatch::JobCaptureWatch(const QString& outDirectory)
{
    const QDir out(outDirectory);
    const qsizetype before = Jobs(out);
    thread_ = std::thread([this, out, before] {
        while (!stop_) {
            if (Jobs(out) > before) {
                arrived_ = Clock::now();
                done_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

JobCaptureWatch::~JobCaptureWatch()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

std::optional<JobCaptureWatch::Clock::time_point> JobCaptureWatch::Arrived(std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!done_ && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Joining before the read lets arrived_ be a plain optional; a zero timeout just collects what
    // was already seen.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    return arrived_;  // written before the thread ended
}
