// Figures for one late-bound call, a property get ("Count") made again and again: through COM
// on Windows (Scripting.Dictionary, which Wine has too), over the local-server pipes on Linux
// (the recording server, which answers each get at once).
//   Linux:   orbelin_automation_call_bench [path of orbelin-recording-server]
//   Windows: orbelin_automation_call_bench.exe
#include "platform/automation/variant.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>
#ifdef _WIN32
#include "platform/automation/com/com_apartment.h"
#include "platform/automation/com/com_automation_factory.h"
#else
#include "platform/automation/localserver/local_server_factory.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#endif

using orbelin::automation::Variant;
using Clock = std::chrono::steady_clock;

namespace {

// Together with kRoundTime this sets the length of a run: five rounds of at least 500 ms each, so
// about 2.5 s plus the warm-up. An odd count leaves one middle round for the median.
constexpr int kRounds = 5;
constexpr auto kRoundTime = std::chrono::milliseconds(500);

// Microseconds per call: each round calls until its time is up; the median round counts.
double MicrosecondsPerCall(const Variant& object, long& totalCalls)
{
    // These first hundred gets are left out of both the timing and totalCalls, so one-time costs
    // of the first calls don't reach a round.
    for (int i = 0; i < 100; ++i)
        object.Get(u"Count");
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        long calls = 0;
        const auto start = Clock::now();
        // Starting from zero makes the loop run at least once, so calls is at least 100 when it
        // divides below.
        auto elapsed = Clock::duration::zero();
        while (elapsed < kRoundTime) {
            // The clock is read once per hundred gets, which keeps its cost out of the figure. A
            // round therefore overruns by up to one batch, and the division uses the measured
            // elapsed time, not kRoundTime. At 20 us a get, a batch takes 2 ms and a round ends
            // after about 250 batches, or 25,000 calls.
            for (int i = 0; i < 100; ++i)
                object.Get(u"Count");
            calls += 100;
            elapsed = Clock::now() - start;
        }
        totalCalls += calls;
        rounds.push_back(std::chrono::duration<double, std::micro>(elapsed).count() / static_cast<double>(calls));
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

void Report(const char* path, const Variant& object)
{
    // Filled through the reference parameter, so the measurement must finish in its own statement
    // before printf reads the total.
    long calls = 0;
    const double perCall = MicrosecondsPerCall(object, calls);
    std::printf("%s: %.2f us per property get (median of %d rounds, %ld calls)\n", path, perCall, kRounds, calls);
}

}  // namespace

#ifdef _WIN32
int main()
{
    // Locals are destroyed in reverse order: the dictionary, then the factory, and the apartment
    // last. Keep it declared first.
    orbelin::automation::ComApartment apartment;
    orbelin::automation::ComAutomationFactory factory;
    const Variant dictionary = factory.CreateObject(u"Scripting.Dictionary");
    dictionary.Call(u"Add", {u"key", 1});
    Report("COM late binding (GetIDsOfNames + Invoke), in-process Scripting.Dictionary", dictionary);
    return 0;
}
#else
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
#ifdef RECORDING_SERVER
    QString server = QStringLiteral(RECORDING_SERVER);
#else
    QString server;
#endif
    if (argc > 1)
        server = QString::fromLocal8Bit(argv[1]);
    if (server.isEmpty()) {
        std::fprintf(stderr, "usage: orbelin_automation_call_bench PATH-OF-orbelin-recording-server\n");
        return 2;
    }

    QTemporaryDir directory;
    QFile registry(directory.filePath(QStringLiteral("automation-servers.conf")));
    if (!directory.isValid() || !registry.open(QIODevice::WriteOnly))
        return 1;
    registry.write(QStringLiteral("bench.Counter = \"%1\" --empty Count\n").arg(server).toUtf8());
    // Closing flushes the buffered line to disk, so the file is complete before the factory is
    // given its name.
    registry.close();

    orbelin::automation::LocalServerFactory factory(orbelin::automation::AutomationRegistry({registry.fileName()}));
    const Variant counter = factory.CreateObject(u"bench.Counter");
    Report("local-server pipes (one JSON request and reply), recording server", counter);
    return 0;
}
#endif
