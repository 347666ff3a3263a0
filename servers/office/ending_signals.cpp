#include "ending_signals.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace orbelin::office {
namespace {

int pipeEnds[2] = {-1, -1};

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

void Caught(int)
{
    // write() may change errno under the code that was interrupted.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already says it.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

void CatchEndingSignals()
{
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = Caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndingSignals) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&signals, signal);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

void EndWithParent()
{
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Gone before the request was made: the server now belongs to another process.
    if (::getppid() != parent)
        ::raise(SIGTERM);
}

int EndingSignalDescriptor()
{
    return pipeEnds[0];
}

std::thread StartWithEndingSignalsBlocked(std::function<void()> work)
{
    sigset_t endingSignals;
    sigemptyset(&endingSignals);
    for (const int signal : kEndingSignals)
        sigaddset(&endingSignals, signal);
    // The new thread inherits the mask; this one gets its own back at once.
    sigset_t previous;
    ::pthread_sigmask(SIG_BLOCK, &endingSignals, &previous);
    std::thread thread(std::move(work));
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return thread;
}

}  // namespace orbelin::office
