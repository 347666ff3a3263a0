#include "busy_watch.h"

#include "ending_signals.h"
#include "platform/automation/localserver/wire_keys.h"
#include "process_end.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace orbelin::office {
namespace {

namespace wire = automation::wire;

// Often enough that a document that takes memory as fast as this machine gives it (about 400
// MB/s measured) goes at most a few megabytes past the bound.
constexpr int kCheckMs = 10;

struct WatchedProcess {
    int replies = -1;
    std::string sessionDirectory;
    QJsonValue requestId;
    bool readAhead = false;
    std::uint64_t bound = 0;
};

WatchedProcess& Process()
{
    static WatchedProcess process;
    return process;
}

std::uint64_t ResidentBytes()
{
    const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statm < 0)
        return 0;
    char text[128];
    const ssize_t got = ::read(statm, text, sizeof text - 1);
    ::close(statm);
    if (got <= 0)
        return 0;
    text[got] = '\0';
    char* end = nullptr;
    std::strtoull(text, &end, 10);  // the whole size, then the resident pages
    const unsigned long long pages = std::strtoull(end, nullptr, 10);
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

std::uint64_t MemoryBoundBytes()
{
    bool given = false;
    const qlonglong mib = qEnvironmentVariableIntValue(kMemoryBoundVariable, &given);
    if (given && mib > 0)
        return static_cast<std::uint64_t>(mib) * 1024 * 1024;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4
                                     : std::uint64_t{1} << 31;
}

void BusyWatch::Configure(int replyDescriptor, std::string sessionDirectory)
{
    WatchedProcess& process = Process();
    process.replies = replyDescriptor;
    process.sessionDirectory = std::move(sessionDirectory);
    process.bound = MemoryBoundBytes();
}

void BusyWatch::RequestStarts(const QJsonValue& id)
{
    Process().requestId = id;
}

void BusyWatch::RequestsReadAhead(bool readAhead)
{
    Process().readAhead = readAhead;
}

BusyWatch::BusyWatch(const QString& file)
{
    const WatchedProcess& process = Process();
    if (process.sessionDirectory.empty() || ::pipe2(stop_, O_CLOEXEC) != 0)
        return;
    const QJsonObject reply{
        {wire::kId, process.requestId},
        {wire::kError, QStringLiteral("The file \"%1\" needs more memory than this computer gives one document "
                                      "(%2 MiB): it was not printed.")
                           .arg(file)
                           .arg(process.bound / (1024 * 1024))},
        {wire::kReason, QJsonObject{{wire::kReasonKind, wire::reason::kTooLarge}, {wire::kReasonFile, file}}}};
    reply_ = QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString() + '\n';
    StopLeakCheckAtEnd();
    watcher_ = StartWithEndingSignalsBlocked([this] { Watch(); });
}

BusyWatch::~BusyWatch()
{
    if (!working_.exchange(false))
        for (;;)
            ::pause();  // the watch ends the process, this thread held meanwhile
    if (stop_[1] >= 0)
        ::close(stop_[1]);
    if (watcher_.joinable())
        watcher_.join();
    if (stop_[0] >= 0)
        ::close(stop_[0]);
}

void BusyWatch::Watch()
{
    const WatchedProcess& process = Process();
    const int ending = EndingSignalDescriptor();
    // Read before the thread starts: the request loop sets it between works.
    int input = process.readAhead ? -1 : STDIN_FILENO;
    for (;;) {
        // The input's end comes unasked (POLLHUP); requests in the pipe wait for the work.
        pollfd watched[] = {{stop_[0], POLLIN, 0}, {ending, POLLIN, 0}, {input, 0, 0}};
        const int ready = ::poll(watched, 3, kCheckMs);
        if (ready < 0 && errno != EINTR)
            return;
        if (watched[0].revents != 0)
            return;
        bool inputEnded = watched[2].revents != 0;
        int unread = 0;
        if (inputEnded && ::ioctl(input, FIONREAD, &unread) == 0 && unread > 0) {
            // A client that closed its end after its last requests waits for their replies.
            input = -1;
            inputEnded = false;
        }
        const bool gone = (ending >= 0 && watched[1].revents != 0) || inputEnded;
        const bool tooLarge = !gone && ResidentBytes() > process.bound;
        if (!gone && !tooLarge)
            continue;
        // The work may have ended just now: then its own reply goes, and this watch stops.
        if (!working_.exchange(false))
            return;
        if (tooLarge)
            qWarning("The work on a document took more than %llu MiB: the server ends",
                     static_cast<unsigned long long>(process.bound / (1024 * 1024)));
        EndAtOnce(process.sessionDirectory, tooLarge ? process.replies : -1, reply_);
    }
}

}  // namespace orbelin::office
