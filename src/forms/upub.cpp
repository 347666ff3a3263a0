/*
 * Holds the shared suite choice and temporary path, and waits while pumping Qt events.
 */
#include "forms/upub.h"

#include "platform/ui/delay_loop.h"

namespace orbelin {

int32_t DocToolType = 0;
std::u16string PubTmpPath;

void Delay(uint32_t ms)
{
    ui::MonotonicTickCounter ticks;
    ui::QtEventPump pump;
    ui::DelayWith(ms, ticks, pump);
}

}  // namespace orbelin
