// Delay's tick counter on Linux: a monotonic clock in milliseconds, cut to 32 bits, so that it
// wraps after 49.7 days as the Windows counter does and the wrap-safe difference still holds.
#include "platform/ui/delay_loop.h"

#include <chrono>

namespace orbelin::ui {

uint32_t MonotonicTickCounter::Milliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace orbelin::ui
