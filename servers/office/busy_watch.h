#pragma once
// While the server works on one of the user's documents (Open, PrintOut) it reads no request,
// and LibreOffice may spend hours and all of the machine's memory on a small hostile file (a
// deflated body of millions of empty paragraphs, a text run or a picture stream of gigabytes).
// A watch runs beside that work, from outside LibreOffice, which cannot be interrupted:
// - past the memory bound, it answers the request in progress with `too-large` about the file
//   and ends the process at once (EndAtOnce), as a failed job that the program reports;
// - when the input closes with no request left in it (the program has gone, or let go of the
//   server) or an ending signal comes, it ends the process at once: nobody waits for the work.
#include <QJsonValue>
#include <QString>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace orbelin::office {

// The environment variable that lowers (or raises) the bound, in MiB; tests use it.
inline constexpr char kMemoryBoundVariable[] = "ORBELIN_OFFICE_MEMORY_MIB";

// The resident memory a server may take: a quarter of the physical memory (several servers run
// side by side: a batch's spreadsheet application, a document's word processor and a spare), or
// what kMemoryBoundVariable names.
std::uint64_t MemoryBoundBytes();

class BusyWatch {
public:
    // Once, before any work: where replies go and the session directory that goes with an end.
    static void Configure(int replyDescriptor, std::string sessionDirectory);
    // The id of the request being served, which the reply of a watch answers.
    static void RequestStarts(const QJsonValue& id);
    // Whether requests that the server has read ahead follow the one being served.
    static void RequestsReadAhead(bool readAhead);

    // Watches the work on `file` (the user's path, as failures name it) until destroyed.
    explicit BusyWatch(const QString& file);
    // Stops the watch; when the watch has already begun to end the process, waits for that end.
    ~BusyWatch();
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;

private:
    void Watch();

    std::string reply_;  // the line that answers the request with too-large
    std::atomic<bool> working_{true};
    int stop_[2] = {-1, -1};
    std::thread watcher_;
};

}  // namespace orbelin::office
