#include "platform/ui/delay_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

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
