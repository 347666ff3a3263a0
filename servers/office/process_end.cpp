#include "process_end.h"

#include <cstdio>
#include <unistd.h>

// Present under LeakSanitizer (the asan preset), whose check would otherwise run at exit.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace orbelin::office {

void EndProcess(int code)
{
    if (__lsan_do_leak_check != nullptr)
        __lsan_do_leak_check();
    std::fflush(nullptr);
    ::_exit(code);
}

}  // namespace orbelin::office
