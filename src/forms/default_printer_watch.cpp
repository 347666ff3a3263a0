#include "forms/default_printer_watch.h"

#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orbelin::forms {

// What the watching thread and the window share. The thread is detached: it may still be in a
// query when the watch ends, and then finds no receiver and stops.
struct DefaultPrinterWatch::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool ended = false;
    bool refresh = false;
    DefaultPrinterWatch* receiver = nullptr;  // null once the watch has ended
};

DefaultPrinterWatch::DefaultPrinterWatch(Query query, int intervalMs, Changed changed, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), changed_(std::move(changed))
{
    shared_->receiver = this;
    std::thread([shared = shared_, query = std::move(query), interval = std::chrono::milliseconds(intervalMs)] {
        std::unique_lock lock(shared->mutex);
        while (!shared->ended) {
            shared->refresh = false;
            lock.unlock();
            const model::DefaultPrinter printer = query();
            lock.lock();
            if (shared->ended)
                break;
            // Queued to the window's thread; Qt drops it if the receiver goes first.
            QMetaObject::invokeMethod(
                shared->receiver, [receiver = shared->receiver, printer] { receiver->Deliver(printer); },
                Qt::QueuedConnection);
            shared->wake.wait_for(lock, interval, [&] { return shared->ended || shared->refresh; });
        }
    }).detach();
}

DefaultPrinterWatch::~DefaultPrinterWatch()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->ended = true;
        shared_->receiver = nullptr;
    }
    shared_->wake.notify_all();
}

void DefaultPrinterWatch::Refresh()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->refresh = true;
    }
    shared_->wake.notify_all();
}

void DefaultPrinterWatch::Deliver(const model::DefaultPrinter& printer)
{
    if (delivered_ && printer == last_)
        return;
    delivered_ = true;
    last_ = printer;
    changed_(printer);
}

}  // namespace orbelin::forms
