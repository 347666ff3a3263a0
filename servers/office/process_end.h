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

// A spare that has no request yet holds nothing of the user's, so its end need not wait for
// LibreOffice to finish starting, warming up or shutting down: while this watch runs, input that
// closes with no request in it, or an ending signal, ends the process at once with code 0 after
// removing the session directory. The watch stops for good when the first request arrives, and
// when it is destroyed.
class IdleSpareWatch {
public:
    explicit IdleSpareWatch(const std::string& sessionDirectory);
    ~IdleSpareWatch();
    IdleSpareWatch(const IdleSpareWatch&) = delete;
    IdleSpareWatch& operator=(const IdleSpareWatch&) = delete;

private:
    void Watch();

    std::string sessionDirectory_;
    int stop_[2] = {-1, -1};
    std::thread watcher_;
};

}  // namespace orbelin::office
