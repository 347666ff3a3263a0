// Figures for office printing: the time from "open" to the job in the queue for a one-page DOCX
// and a one-page XLSX through orbelin-office-server, the first job of a batch and the later
// ones, next to `soffice --headless --pt QUEUE FILE` for the same files in the same run. Every
// job goes to the capture queue of a private CUPS scheduler; "captured" is when the queue's
// backend has the whole PDF. The word processor runs twice, with the batch's pauses: without a
// spare server (LibreOffice starts for every job) and with one, whose memory is shown while it
// waits after the batch.
#include "platform/automation/localserver/local_server_factory.h"
#include "platform/automation/server_components.h"
#include "support/private_cups.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using orbelin::automation::Arguments;
using orbelin::automation::CreateOleObject;
using orbelin::automation::LocalServerFactory;
using orbelin::automation::Variant;
using orbelin::testing::PrivateCups;

constexpr int kJobsPerBatch = 5;
constexpr int kSofficeRuns = 3;

struct Timing {
    double returnedMs;  // the print call came back: the scheduler has the job
    double capturedMs;  // the backend has written it
};

class Capture {
public:
    explicit Capture(PrivateCups& cups) : out_(cups.Directory() + QStringLiteral("/out")) {}

    // Waits until one more job than before has been captured; milliseconds on `clock`.
    double WaitForNext(const QElapsedTimer& clock)
    {
        ++expected_;
        while (out_.entryList({QStringLiteral("job-*.pdf")}, QDir::Files).size() < expected_) {
            if (clock.elapsed() > 120000) {
                std::fprintf(stderr, "no job captured within 120 s\n");
                return -1;
            }
            QThread::msleep(2);
        }
        return clock.nsecsElapsed() / 1e6;
    }

private:
    QDir out_;
    qsizetype expected_ = 0;
};

void Report(const char* what, const std::vector<Timing>& jobs)
{
    std::printf("%s\n", what);
    for (std::size_t i = 0; i < jobs.size(); ++i)
        std::printf("  job %zu: open -> queued %7.0f ms, open -> captured %7.0f ms\n", i + 1, jobs[i].returnedMs,
                    jobs[i].capturedMs);
}

// The word processor as the batch drives it: one server process per job, with the batch's
// pauses after the copy, before quitting and between jobs.
std::vector<Timing> WordBatch(LocalServerFactory& factory, const char16_t* identifier, Capture& capture,
                              const QString& docx)
{
    constexpr unsigned long kPauseMs = 500;
    std::vector<Timing> jobs;
    for (int job = 0; job < kJobsPerBatch; ++job) {
        Variant application = CreateOleObject(factory, identifier);
        application.Put(u"Visible", false);
        Variant documents = application.Get(u"Documents");
        QElapsedTimer clock;
        clock.start();
        Variant document = documents.Call(u"open", {Variant::StringByRef(docx.toStdU16String())});
        document.Call(u"printout");
        const double returned = clock.nsecsElapsed() / 1e6;
        jobs.push_back({returned, capture.WaitForNext(clock)});
        const double waited = clock.nsecsElapsed() / 1e6 - returned;
        QThread::msleep(waited < 2 * kPauseMs ? static_cast<unsigned long>(2 * kPauseMs - waited) : 0);
        application.Call(u"quit");
        QThread::msleep(kPauseMs);
    }
    return jobs;
}

// Resident memory of this process's office servers, in MiB.
double OfficeServersResidentMiB()
{
    double kib = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = status.readAll().split('\n');
        bool ours = false;
        double rss = 0;
        for (const QByteArray& line : lines) {
            if (line.startsWith("PPid:"))
                ours = line.mid(5).trimmed().toLong() == ::getpid();
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').front().toDouble();
        }
        if (ours)
            kib += rss;
    }
    return kib / 1024;
}

// Excel as the main window drives it: one server for every workbook of the batch.
std::vector<Timing> ExcelBatch(LocalServerFactory& factory, Capture& capture, const QString& xlsx)
{
    std::vector<Timing> jobs;
    orbelin::automation::TExcelApplication excel(factory);
    orbelin::automation::TExcelWorkbook workbook(factory);
    for (int job = 0; job < kJobsPerBatch; ++job) {
        excel.Connect();
        Arguments open{xlsx.toStdU16String()};
        open.insert(open.end(), 12, Variant::Null());
        open.push_back(int32_t{0});
        open.push_back(int32_t{0});
        QElapsedTimer clock;
        clock.start();
        excel.Workbooks().Call(u"Open", open);
        workbook.ConnectTo(excel.ActiveWorkbook());
        workbook.PrintOut();
        const double returned = clock.nsecsElapsed() / 1e6;
        jobs.push_back({returned, capture.WaitForNext(clock)});
        workbook.Save();
        workbook.Close();
    }
    workbook.Disconnect();
    excel.Quit();
    return jobs;
}

std::vector<Timing> SofficeRuns(Capture& capture, const QString& file, const QString& profile)
{
    std::vector<Timing> runs;
    for (int run = 0; run < kSofficeRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        QProcess soffice;
        soffice.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // soffice leaves its own temporary directory behind: keep it in ours.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), QFileInfo(profile).path());
        soffice.setProcessEnvironment(environment);
        soffice.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                                  QStringLiteral("-env:UserInstallation=") +
                                                      QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                                                  QStringLiteral("--pt"), QStringLiteral("capture"), file});
        soffice.waitForFinished(300000);
        const double returned = clock.nsecsElapsed() / 1e6;
        runs.push_back({returned, capture.WaitForNext(clock)});
    }
    return runs;
}

QString PlaceFixture(const QTemporaryDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile::copy(QStringLiteral(OFFICE_FIXTURES "/") + QString::fromLatin1(name), path);
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir work;
    // A new LibreOffice profile for our server and for soffice: the first job of each pays for
    // creating it, as on a user's first batch.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(work.filePath(QStringLiteral("cache"))));
    const QString sofficeProfile = work.filePath(QStringLiteral("soffice-profile"));
    PrivateCups cups;
    cups.AddCaptureQueue(QStringLiteral("capture"), true);
    Capture capture(cups);

    const QString registryPath = work.filePath(QStringLiteral("automation-servers.conf"));
    QFile registry(registryPath);
    registry.open(QIODevice::WriteOnly);
    registry.write("kwps.Application = \"" OFFICE_SERVER "\" --model word\n"
                   "word.Application [spare] = \"" OFFICE_SERVER "\" --model word\n"
                   "Excel.Application = \"" OFFICE_SERVER "\" --model excel\n");
    registry.close();
    LocalServerFactory factory{orbelin::automation::AutomationRegistry({registryPath})};

    const QString docx = PlaceFixture(work, "word.docx");
    const QString xlsx = PlaceFixture(work, "sheet.xlsx");

    std::printf("One-page documents, capture queue of a private CUPS scheduler; %d jobs a batch.\n", kJobsPerBatch);
    Report("orbelin-office-server, DOCX (one server process per job, as the batch does), no spare:",
           WordBatch(factory, u"kwps.Application", capture, docx));
    std::printf("  office servers' resident memory after the batch: %.0f MiB\n", OfficeServersResidentMiB());
    Report("orbelin-office-server, DOCX, a spare started while each job prints:",
           WordBatch(factory, u"word.Application", capture, docx));
    std::printf("  office servers' resident memory while the spare waits: %.0f MiB\n", OfficeServersResidentMiB());
    factory.EndSpares();
    Report("orbelin-office-server, XLSX (excel model: one server for the batch):", ExcelBatch(factory, capture, xlsx));
    Report("soffice --headless --pt capture DOCX (run 1 creates its profile):",
           SofficeRuns(capture, docx, sofficeProfile));
    Report("soffice --headless --pt capture XLSX:", SofficeRuns(capture, xlsx, sofficeProfile));
    return 0;
}
