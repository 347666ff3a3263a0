#pragma once
// How the server process ends once it has cleaned up after itself.
#include <string>
#include <thread>

namespace orbelin::office {

// Ends the process with `code` without running exit handlers or static destructors. Called when
// the documents are closed, LibreOffice has been shut down and the session directory removed:
// LibreOffice's libraries (libuno_cppu among them) register exit handlers and static objects
// that free what threads LibreOffice started, and does not join at shutdown, may still use.
// Running them raced with those threads: the heap was corrupted ("malloc(): unsorted double
// linked list corrupted") and the process aborted with SIGABRT after its work was done. Nothing
// of ours is left for them to do.
[[noreturn]] void EndProcess(int code);

// Ends the process at once with code 0, from a thread of its own, while other threads may be
// anywhere in LibreOffice: holds every other thread in a signal handler (so LibreOffice writes
// nothing more), kills and reaps the processes LibreOffice started, writes `lastReply` (when
// not empty) to `replyDescriptor`, removes the session directory, all through system calls
// only (a held thread may hold the heap's or stdio's lock), and calls _exit(0).
[[noreturn]] void EndAtOnce(const std::string& sessionDirectory, int replyDescriptor = -1,
                            const std::string& lastReply = {});

// LeakSanitizer's final check (asan preset) crashes in a process that has run a watch thread
// beside LibreOffice: such a process skips it rather than fail its exit.
void StopLeakCheckAtEnd();

// A spare that has no request yet holds nothing of the user's, so its end need not wait for
// LibreOffice to finish starting, warming up or shutting down: while this watch runs, input that
// closes with no request in it, or an ending signal, ends the process at once with code 0 after
// removing the session directory. Until WarmedUp(), requests that arrive meanwhile change
// nothing: a warm-up that takes long (or never ends) still ends with the input or a signal.
// After it, the watch stops for good when the first request arrives; and when it is destroyed.
class IdleSpareWatch {
public:
    explicit IdleSpareWatch(const std::string& sessionDirectory);
    ~IdleSpareWatch();
    // LibreOffice's start and the warm-up are over: a request now ends the watch.
    void WarmedUp();
    IdleSpareWatch(const IdleSpareWatch&) = delete;
    IdleSpareWatch& operator=(const IdleSpareWatch&) = delete;

private:
    void Watch();

    std::string sessionDirectory_;
    int stop_[2] = {-1, -1};
    int warmed_[2] = {-1, -1};
    std::thread watcher_;
};

}  // namespace orbelin::office
