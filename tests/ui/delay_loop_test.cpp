// The wait loop of the program's pauses, on a clock that moves only when the pump waits.
#include "platform/ui/delay_loop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orbelin::ui;

namespace {

// A clock that moves only when the pump waits, so the loop's arithmetic is seen exactly.
struct ScriptedClock : TickCounter, EventPump {
    explicit ScriptedClock(uint32_t start) : now(start) {}
    uint32_t Milliseconds() override { return now; }
    void ProcessPendingEvents() override { ++passes; }
    void WaitForEvents(uint32_t maxMs) override
    {
        waits.push_back(maxMs);
        now += maxMs;
    }
    uint32_t now;
    int passes = 0;
    std::vector<uint32_t> waits;
};

}  // namespace

TEST(Delay, ZeroMillisecondsStillPumpsOnce)
{
    ScriptedClock clock(1000);
    DelayWith(0, clock, clock);
    EXPECT_EQ(clock.passes, 2);  // the first test passes, the wait moves past 0 ms, one last look
    EXPECT_EQ(clock.waits, std::vector<uint32_t>{1});
}

TEST(Delay, ReturnsOnlyOnceMoreThanTheTimeHasPassedAcrossACounterWrap)
{
    ScriptedClock clock(0xFFFFFF00u);
    DelayWith(500, clock, clock);
    EXPECT_EQ(clock.now - 0xFFFFFF00u, 501u);
    EXPECT_EQ(clock.waits, std::vector<uint32_t>{501});
}
