#pragma once
// The wait between and within print jobs: it hands pending window messages to the application
// until more than the given milliseconds have passed, sleeping in between instead of spinning.
#include <cstdint>

namespace orbelin::ui {

// A millisecond tick counter of 32 bits that may wrap; differences are taken unsigned.
class TickCounter {
public:
    virtual ~TickCounter() = default;
    virtual uint32_t Milliseconds() = 0;
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Hands every pending event to the application.
    virtual void ProcessPendingEvents() = 0;
    // Sleeps until an event arrives or maxMs have passed, handling what arrives meanwhile.
    virtual void WaitForEvents(uint32_t maxMs) = 0;
};

// At least one pass of the pump, even for 0 ms; returns once more than ms have passed.
void DelayWith(uint32_t ms, TickCounter& ticks, EventPump& pump);

// A monotonic clock in milliseconds cut to 32 bits.
class MonotonicTickCounter : public TickCounter {
public:
    uint32_t Milliseconds() override;
};

// The pump of the running Qt application.
class QtEventPump : public EventPump {
public:
    void ProcessPendingEvents() override;
    void WaitForEvents(uint32_t maxMs) override;
};

}  // namespace orbelin::ui
