#include "forms/spooled_job_watch.h"

#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace orbelin::forms {

namespace {

struct Followed {
    model::SpooledJobState last;
    bool told = false;  // `last` has been handed to the window
};

}  // namespace

// What the watching thread and the window share. The thread is detached: it may still be in a
// query when the watch ends, and then finds no receiver and stops.
struct SpooledJobWatch::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool ended = false;
    bool added = false;
    std::map<model::SpooledJob, Followed> followed;  // the jobs not settled yet
    SpooledJobWatch* receiver = nullptr;             // null once the watch has ended
    Changed changed;
};

SpooledJobWatch::SpooledJobWatch(Query query, int intervalMs, Changed changed, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>())
{
    shared_->receiver = this;
    shared_->changed = std::move(changed);
    std::thread([shared = shared_, query = std::move(query), interval = std::chrono::milliseconds(intervalMs)] {
        std::unique_lock lock(shared->mutex);
        while (!shared->ended) {
            shared->wake.wait(lock, [&] { return shared->ended || !shared->followed.empty(); });
            shared->added = false;
            // Each job asked about once a round, outside the lock: a slow answer keeps nobody
            // else from following more jobs.
            std::vector<model::SpooledJob> round;
            round.reserve(shared->followed.size());
            for (const auto& entry : shared->followed)
                round.push_back(entry.first);
            for (const model::SpooledJob& job : round) {
                lock.unlock();
                const model::SpooledJobState state = query(job);
                lock.lock();
                if (shared->ended)
                    return;
                const auto kept = shared->followed.find(job);
                if (kept == shared->followed.end())
                    continue;
                if (kept->second.told && kept->second.last == state)
                    continue;
                kept->second.last = state;
                kept->second.told = true;
                // Queued to the window's thread; Qt drops it if the receiver goes first.
                QMetaObject::invokeMethod(
                    shared->receiver, [changed = shared->changed, job, state] { changed(job, state); },
                    Qt::QueuedConnection);
                if (state.Settled())
                    shared->followed.erase(kept);
            }
            shared->wake.wait_for(lock, interval, [&] { return shared->ended || shared->added; });
        }
    }).detach();
}

SpooledJobWatch::~SpooledJobWatch()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->ended = true;
        shared_->receiver = nullptr;
    }
    shared_->wake.notify_all();
}

void SpooledJobWatch::Follow(const model::SpooledJob& job)
{
    {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->followed.try_emplace(job).second)
            return;
        shared_->added = true;
    }
    shared_->wake.notify_all();
}

}  // namespace orbelin::forms
