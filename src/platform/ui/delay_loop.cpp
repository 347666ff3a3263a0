#include "platform/ui/delay_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orbelin::ui {

void DelayWith(uint32_t ms, TickCounter& ticks, EventPump& pump)
{
    const uint32_t start = ticks.Milliseconds();
    for (;;) {
        pump.ProcessPendingEvents();
        const uint32_t elapsed = ticks.Milliseconds() - start;
        if (elapsed > ms)
            return;
        pump.WaitForEvents(ms - elapsed + 1);
    }
}

uint32_t MonotonicTickCounter::Milliseconds()
{
#ifdef _WIN32
    // The system's own millisecond counter, wrapping after 49.7 days like the Linux one below.
    return GetTickCount();
#else
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
#endif
}

void QtEventPump::ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::WaitForEvents(uint32_t maxMs)
{
    // A nested loop sleeps in the event dispatcher and handles whatever arrives until the timer.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(maxMs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace orbelin::ui
