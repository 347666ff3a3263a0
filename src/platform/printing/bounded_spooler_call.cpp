/*
 * Runs a question on its own thread and waits on a condition variable until it answers or the
 * bound passes. Both sides share one Answer through a shared_ptr, so a late thread can still write
 * its result after the caller has left. A count of abandoned questions makes later calls return a
 * default state at once.
 */
#include "platform/printing/bounded_spooler_call.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace orbelin::printing {
namespace {

// Questions whose caller stopped waiting and that have not returned yet.
std::atomic<int> abandonedQuestions{0};

struct Answer {
    std::mutex mutex;
    std::condition_variable ready;
    bool given = false;
    bool abandoned = false;
    model::SpooledJobState state;
};

}  // namespace

model::SpooledJobState AskSpoolerWithin(std::function<model::SpooledJobState()> ask, int boundMs)
{
    if (abandonedQuestions.load() > 0)
        return {};
    const auto answer = std::make_shared<Answer>();
    std::thread question([answer, ask = std::move(ask)] {
        model::SpooledJobState state = ask();
        const std::lock_guard lock(answer->mutex);
        answer->state = std::move(state);
        answer->given = true;
        if (answer->abandoned)
            --abandonedQuestions;
        answer->ready.notify_all();
    });
    std::unique_lock lock(answer->mutex);
    if (answer->ready.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return answer->given; })) {
        lock.unlock();
        question.join();
        return answer->state;
    }
    // Still under the mutex: the thread reads abandoned under the same lock, so its decrement
    // cannot come before this increment.
    answer->abandoned = true;
    ++abandonedQuestions;
    lock.unlock();
    question.detach();
    return {};
}

}  // namespace orbelin::printing
