// Delay's tick counter on Windows: the system's own millisecond counter (32 bits, wrapping after
// 49.7 days).
#include "platform/ui/delay_loop.h"

#include <windows.h>

namespace orbelin::ui {

uint32_t MonotonicTickCounter::Milliseconds()
{
    return GetTickCount();
}

}  // namespace orbelin::ui
