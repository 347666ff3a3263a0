#include "process_end.h"

#include "ending_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Present under LeakSanitizer (the asan preset), whose check would otherwise run at exit.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace orbelin::office {
namespace {

// What runs once the other threads are held: no allocation, no lock that they might hold (a
// thread held inside malloc or stdio keeps its lock for good), only system calls on stack
// buffers.

// The fixed head of an entry that getdents64 returns; the name follows d_type.
struct EntryHead {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
};
constexpr std::size_t kNameOffset = offsetof(EntryHead, d_type) + 1;

// Calls `visit` with each name in the open directory but "." and "..".
template <typename Visit>
void ForEachName(int directory, Visit visit)
{
    alignas(EntryHead) char buffer[4096];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, directory, buffer, sizeof buffer);
        if (got <= 0)
            return;
        for (long at = 0; at < got;) {
            unsigned short length = 0;
            std::memcpy(&length, buffer + at + offsetof(EntryHead, d_reclen), sizeof length);
            const char* name = buffer + at + kNameOffset;
            at += length;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                visit(name);
        }
    }
}

// Removes everything in the open directory, without following links.
void EmptyDirectory(int directory, int depth)
{
    ForEachName(directory, [&](const char* name) {
        if (::unlinkat(directory, name, 0) == 0 || depth > 64)
            return;
        const int inner = ::openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0)
            return;
        EmptyDirectory(inner, depth + 1);
        ::close(inner);
        ::unlinkat(directory, name, AT_REMOVEDIR);
    });
}

long ParseNumber(const char* text)
{
    return std::strtol(text, nullptr, 10);
}

// The threads of this process, each held in a signal handler until the process ends.
std::atomic<int> held{0};

void Hold(int)
{
    held.fetch_add(1);
    for (;;)
        ::pause();
}

// Whether the thread blocks the signal (threads of some libraries block all of them): it is
// never held, and not waited for.
bool Blocks(pid_t thread, int signal)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/status", static_cast<int>(thread));
    const int status = ::open(path, O_RDONLY | O_CLOEXEC);
    if (status < 0)
        return true;
    char text[4096];
    const ssize_t got = ::read(status, text, sizeof text - 1);
    ::close(status);
    if (got <= 0)
        return true;
    text[got] = '\0';
    const char* blocked = std::strstr(text, "SigBlk:");
    if (blocked == nullptr)
        return false;
    const unsigned long long mask = std::strtoull(blocked + 7, nullptr, 16);
    return ((mask >> (signal - 1)) & 1U) != 0;
}

// Holds every other thread of the process, also those that start while this runs: LibreOffice's
// threads would otherwise go on writing into the directory being removed.
void HoldOtherThreads()
{
    const int signal = SIGRTMIN + 3;
    struct sigaction action {};
    action.sa_handler = Hold;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
    constexpr int kMaxThreads = 512;
    pid_t signalled[kMaxThreads];
    int count = 0;
    for (int round = 0; round < 8; ++round) {
        const int tasks = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (tasks < 0)
            return;
        bool added = false;
        ForEachName(tasks, [&](const char* name) {
            const auto thread = static_cast<pid_t>(ParseNumber(name));
            if (thread == self || count == kMaxThreads)
                return;
            for (int i = 0; i < count; ++i)
                if (signalled[i] == thread)
                    return;
            if (!Blocks(thread, signal) && ::syscall(SYS_tgkill, ::getpid(), thread, signal) == 0) {
                signalled[count++] = thread;
                added = true;
            }
        });
        ::close(tasks);
        // A thread in an uninterruptible wait is held when it comes out of it; not waited for long
        // (RemoveSessionDirectory empties the directory again after a thread held late).
        for (int waited = 0; held.load() < count && waited < 200; ++waited)
            ::usleep(1000);
        if (!added)
            return;
    }
}

// Ends the processes that LibreOffice started (helpers such as gpgconf): they would outlive the
// process with its temporary directory in their environment. Each thread's children are listed
// under /proc/self/task.
void EndChildren()
{
    const int tasks = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks < 0)
        return;
    ForEachName(tasks, [&](const char* thread) {
        char path[96];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/children", thread);
        const int children = ::open(path, O_RDONLY | O_CLOEXEC);
        if (children < 0)
            return;
        char text[1024];
        const ssize_t got = ::read(children, text, sizeof text - 1);
        ::close(children);
        if (got <= 0)
            return;
        text[got] = '\0';
        for (char* at = text; *at != '\0';) {
            char* end = nullptr;
            const auto child = static_cast<pid_t>(std::strtol(at, &end, 10));
            if (end == at)
                break;
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, __WALL);
            at = end;
        }
    });
    ::close(tasks);
}

// How long the removal of the session directory goes on while entries keep appearing in it:
// well within the 2 s after which the program kills a spare that has not exited.
constexpr long kRemovalBoundMs = 1000;
constexpr useconds_t kRemovalPauseUs = 20000;

long MonotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Empties the directory and removes it. On a loaded machine a thread may be held only after the
// wait above (in an uninterruptible wait, or not given a processor yet) and add entries after
// they were listed: the directory is then emptied again once that thread, and any other, is held.
void RemoveSessionDirectory(const char* path)
{
    const long started = MonotonicMs();
    for (;;) {
        const int directory = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (directory < 0)
            return;
        EmptyDirectory(directory, 0);
        ::close(directory);
        if (::rmdir(path) == 0 || errno != ENOTEMPTY || MonotonicMs() - started > kRemovalBoundMs)
            return;
        ::usleep(kRemovalPauseUs);
        HoldOtherThreads();
    }
}

// LeakSanitizer's final check stops every thread through a tracer, which crashes (signal 11,
// "LeakSanitizer has encountered a fatal error") in a process that has run the idle watch
// alongside LibreOffice; such a process skips the check rather than fail its exit.
std::atomic<bool> leakCheckAtEnd{true};

}  // namespace

void EndProcess(int code)
{
    if (__lsan_do_leak_check != nullptr && leakCheckAtEnd.load())
        __lsan_do_leak_check();
    std::fflush(nullptr);
    ::_exit(code);
}

void EndAtOnce(const std::string& sessionDirectory, int replyDescriptor, const std::string& lastReply)
{
    HoldOtherThreads();
    EndChildren();
    for (std::size_t written = 0; replyDescriptor >= 0 && written < lastReply.size();) {
        const ssize_t count = ::write(replyDescriptor, lastReply.data() + written, lastReply.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    RemoveSessionDirectory(sessionDirectory.c_str());
    // Its lock goes with the process. Nothing was written to standard output that needs a flush.
    ::_exit(0);
}

void StopLeakCheckAtEnd()
{
    leakCheckAtEnd.store(false);
}

IdleSpareWatch::IdleSpareWatch(const std::string& sessionDirectory) : sessionDirectory_(sessionDirectory)
{
    leakCheckAtEnd.store(false);
    if (::pipe2(stop_, O_CLOEXEC) != 0 || ::pipe2(warmed_, O_CLOEXEC) != 0)
        return;
    watcher_ = StartWithEndingSignalsBlocked([this] { Watch(); });
}

IdleSpareWatch::~IdleSpareWatch()
{
    if (stop_[1] >= 0)
        ::close(stop_[1]);
    if (watcher_.joinable())
        watcher_.join();
    for (const int end : {stop_[0], warmed_[0], warmed_[1]})
        if (end >= 0)
            ::close(end);
}

void IdleSpareWatch::WarmedUp()
{
    if (warmed_[1] >= 0) {
        ::close(warmed_[1]);
        warmed_[1] = -1;
    }
}

void IdleSpareWatch::Watch()
{
    const int ending = EndingSignalDescriptor();
    bool warming = warmed_[0] >= 0;
    for (;;) {
        // While warming up, only the input's end is watched (POLLHUP comes unasked): requests
        // already in the pipe wait for the warm-up as before, but a program that has gone meanwhile
        // still ends the spare.
        pollfd watched[] = {{stop_[0], POLLIN, 0},
                            {ending, POLLIN, 0},
                            {STDIN_FILENO, static_cast<short>(warming ? 0 : POLLIN), 0},
                            {warming ? warmed_[0] : -1, POLLIN, 0}};
        if (::poll(watched, 4, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[0].revents != 0)
            return;
        if (ending >= 0 && watched[1].revents != 0)
            break;
        // A request is there: the spare now serves a job, which ends as any server's does.
        if ((watched[2].revents & POLLIN) != 0)
            return;
        if (watched[2].revents != 0)
            break;
        if (watched[3].revents != 0)
            warming = false;
    }
    EndAtOnce(sessionDirectory_);
}

}  // namespace orbelin::office
