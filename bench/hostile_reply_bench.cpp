// The peak memory of a program that talks to a hostile automation server, case by case: each
// case runs in a process of its own, since the peak of a process only ever grows. Each process
// holds a LocalServerFactory, as the program does, and reports its peak resident memory
// (getrusage) before the server is started and after the hostile reply.
//   orbelin_hostile_reply_bench [path of orbelin-recording-server]
#include "platform/automation/localserver/local_server_factory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using orbelin::automation::AutomationError;
using orbelin::automation::AutomationRegistry;
using orbelin::automation::LocalServerFactory;
using orbelin::automation::Variant;

namespace {

struct HostileCase {
    const char* name;
    QStringList options;  // the recording server's
    bool waitIdle;        // the output comes unasked, while the program waits in its event loop
};

const HostileCase kCases[] = {
    {"a 100 MB reply line", {"--long-reply", "Documents", "100000000"}, false},
    {"an endless reply line", {"--flood-on", "Documents"}, false},
    {"endless output nobody asked for", {"--flood-after", "Documents"}, true},
    {"the longest reply taken: a string in a line of 64 MiB", {"--long-reply", "Documents", "67100000"}, false},
};

long PeakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One case in this process: prints "before peak outcome".
int RunCase(const QString& server, const HostileCase& hostile)
{
    QTemporaryDir dir;
    QFile registry(dir.filePath("automation-servers.conf"));
    if (!registry.open(QIODevice::WriteOnly))
        return 1;
    QStringList words{'"' + server + '"'};
    for (const QString& option : hostile.options)
        words << '"' + option + '"';
    registry.write(("hostile.application = " + words.join(' ') + "\n").toUtf8());
    registry.close();
    LocalServerFactory factory{AutomationRegistry({registry.fileName()})};
    const long before = PeakRssKiB();

    QString outcome = "accepted";
    try {
        const Variant app = factory.CreateObject(u"hostile.application");
        app.Get(u"Documents");
        if (hostile.waitIdle) {
            const QDeadlineTimer deadline(60000);
            while (!deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
                try {
                    factory.GetActiveObject(u"hostile.application");
                } catch (const AutomationError&) {
                    break;
                }
            }
            app.Get(u"Documents");
        }
    } catch (const AutomationError& error) {
        outcome = QString::fromUtf8(error.what());
    }
    std::printf("%ld %ld %s\n", before, PeakRssKiB(), qPrintable(outcome));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments[1] == "--case")
        return RunCase(arguments[2], kCases[arguments[3].toInt()]);

#ifdef RECORDING_SERVER
    const QString server = arguments.size() > 1 ? arguments[1] : QStringLiteral(RECORDING_SERVER);
#else
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s PATH-OF-orbelin-recording-server\n", argv[0]);
        return 2;
    }
    const QString server = arguments[1];
#endif
    std::printf("Peak resident memory of the client, MiB (getrusage ru_maxrss), per hostile reply:\n");
    for (int index = 0; index < int(std::size(kCases)); ++index) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(application.applicationFilePath(), {"--case", server, QString::number(index)});
        if (!child.waitForFinished(300000) || child.exitCode() != 0) {
            std::printf("  %s: the case failed\n", kCases[index].name);
            continue;
        }
        const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
        std::printf("  %-55s before %5.1f  peak %6.1f  (%s)\n", kCases[index].name, fields.value(0).toDouble() / 1024,
                    fields.value(1).toDouble() / 1024, qPrintable(fields.mid(2).join(' ')));
    }
    return 0;
}
