#pragma once
// The next job that a capture queue's backend has whole (it renames the PDF into place), seen
// from a thread of its own: the thread that printed may be held by a batch meanwhile.
#include <QString>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

class JobCaptureWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Counts the jobs in the directory now and watches for one more.
    explicit JobCaptureWatch(const QString& outDirectory);
    ~JobCaptureWatch();
    JobCaptureWatch(const JobCaptureWatch&) = delete;
    JobCaptureWatch& operator=(const JobCaptureWatch&) = delete;

    // When the next job arrived; nothing when none came within the timeout.
    std::optional<Clock::time_point> Arrived(std::chrono::milliseconds timeout);

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};  // arrived_ is set
    std::optional<Clock::time_point> arrived_;
    std::thread thread_;
};
