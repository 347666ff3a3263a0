// Figures for a batch's first office job, with the batch's first servers started as soon as it
// is listed ("ahead") and without ("cold", as before):
// - attended: the main window lists the batch, the user reads it for a few seconds and answers
//   "是"; from that answer to the first job captured, for a DOCX and for an XLSX, with either suite;
// - unattended: orbelin-print started on an SP hand-over on an X display without a window manager,
//   as a print station runs it; from the program's start to the DOCX job captured (cold: the
//   word processor's registry line without "[spare]", so nothing starts ahead, as before);
// - `soffice --headless --convert-to pdf` of the same DOCX, start to end;
// - what the servers started ahead cost when the answer is "否": they hold their memory until the
//   window closes and print nothing.
// Every job goes to the capture queue of a private CUPS scheduler; "captured" is when its
// backend has the whole PDF. LibreOffice's profile exists (a first job, not counted, makes it).
#include "fakes/form_fixture.h"
#include "fakes/xvfb_display.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "forms/upub.h"
#include "job_capture_watch.h"
#include "office_servers_usage.h"
#include "platform/automation/localserver/local_server_factory.h"
#include "platform/ui/ui_services.h"
#include "support/private_cups.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using orbelin::automation::AutomationRegistry;
using orbelin::automation::LocalServerFactory;
using orbelin::forms::TfrmMain;
using orbelin::forms::WarmServer;

constexpr int kRuns = 3;
// How long the user reads the list before pressing "连续打印" and answering.
constexpr int kReadingMs = 3000;
constexpr auto kJobTimeout = std::chrono::seconds(120);

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Figures {
    std::vector<double> ms;
    double Median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? -1 : sorted[sorted.size() / 2];
    }
    void Print(const char* what) const
    {
        std::printf("  %-44s median %6.0f ms (", what, Median());
        for (std::size_t i = 0; i < ms.size(); ++i)
            std::printf("%s%.0f", i ? ", " : "", ms[i]);
        std::printf(")\n");
    }
};

// Answers the confirmation at once, and notes when.
class AnsweringUi : public orbelin::ui::UiServices {
public:
    explicit AnsweringUi(bool yes) : yes_(yes) {}
    void ShowMessage(const QString& text) override { std::fprintf(stderr, "message: %s\n", qUtf8Printable(text)); }
    void ReportError(const QString& text) override { std::fprintf(stderr, "error: %s\n", qUtf8Printable(text)); }
    bool ConfirmWarning(const QString&) override
    {
        answered = Clock::now();
        return yes_;
    }
    Clock::time_point answered;

private:
    bool yes_;
};

void HandEventsOnFor(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Setup {
    QTemporaryDir work;
    orbelin::testing::PrivateCups cups;
    QString registry = work.filePath(QStringLiteral("automation-servers.conf"));
    QString documents = work.filePath(QStringLiteral("docs"));
    QString out = cups.Directory() + QStringLiteral("/out");
    QString cache = work.filePath(QStringLiteral("cache"));

    Setup()
    {
        cups.AddCaptureQueue(QStringLiteral("capture"), true);
        QDir().mkpath(documents);
        for (const char* fixture : {"word.docx", "sheet.xlsx"})
            QFile::copy(QStringLiteral(OFFICE_FIXTURES "/") + QLatin1String(fixture),
                        documents + u'/' + QLatin1String(fixture));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        WriteRegistry(registry, true);
    }
    static void WriteRegistry(const QString& path, bool markWordProcessors)
    {
        const QByteArray mark = markWordProcessors ? " [spare]" : "";
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("word.Application" + mark + " = \"" OFFICE_SERVER "\" --model word\n" + "kwps.Application" + mark +
                   " = \"" OFFICE_SERVER "\" --model word\n"
                   "ket.Application = \"" OFFICE_SERVER "\" --model ket\n"
                   "Excel.Application = \"" OFFICE_SERVER "\" --model excel\n");
    }
};

// One window on the real office servers, its list given as a hand-over gives it.
struct Window {
    Window(Setup& setup, bool answer, bool ahead, int suite, const std::vector<std::u16string>& lines)
        : factory(AutomationRegistry({setup.registry})), ui(answer), fx(&factory, &ui)
    {
        fx.services.delay = [](uint32_t ms) { orbelin::Delay(ms); };
        if (ahead)
            fx.services.warmServer = [this](const WarmServer& server) {
                factory.StartSpare(server.identifier, QString::fromStdU16String(server.documentType),
                                   server.servesWholeBatch);
            };
        window = std::make_unique<TfrmMain>(fx.services);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        orbelin::DocToolType = suite;
        window->DocPath = (setup.documents + u'/').toStdU16String();
        window->Jobs().AppendChecked(lines);
    }

    LocalServerFactory factory;
    AnsweringUi ui;
    orbelin::testing::FormFixture fx;
    std::unique_ptr<TfrmMain> window;
};

// From "是" to the batch's first job captured.
double AttendedFirstJobMs(Setup& setup, bool ahead, int suite, const std::u16string& line)
{
    Window batch(setup, true, ahead, suite, {line});
    HandEventsOnFor(kReadingMs);
    JobCaptureWatch watch(setup.out);
    batch.window->cmdPrint->click();
    const std::optional<Clock::time_point> captured = watch.Arrived(kJobTimeout);
    return captured ? MsBetween(batch.ui.answered, *captured) : -1;
}

// From the start of orbelin-print on an unattended hand-over of one DOCX to its job captured.
double UnattendedMs(Setup& setup, const QString& display, bool ahead)
{
    QTemporaryDir home;
    const QString tmp = home.filePath(QStringLiteral("tmp")), config = home.filePath(QStringLiteral("config/orbelin"));
    QDir().mkpath(tmp);
    QDir().mkpath(config);
    Setup::WriteRegistry(config + QStringLiteral("/automation-servers.conf"), ahead);
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    };
    write(tmp + QStringLiteral("/OrbelinToolType.Ini"), "2\r\n");  // the installed default: WPS Office
    write(tmp + QStringLiteral("/OrbelinexParaSP.Dat"),
          QFile::encodeName(setup.documents) + "/\r\n1\r\n10\r\n10\r\n640\r\n480\r\n210\r\n297\r\n");
    write(tmp + QStringLiteral("/OrbelinexDataSP.Dat"), "   1  word.docx\r\n");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), tmp);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("none")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    JobCaptureWatch watch(setup.out);
    const Clock::time_point started = Clock::now();
    program.start(QStringLiteral(ORBELIN_PRINT), {});
    const std::optional<Clock::time_point> captured = watch.Arrived(kJobTimeout);
    if (!program.waitForFinished(60000))
        program.kill();
    return captured ? MsBetween(started, *captured) : -1;
}

double SofficeConvertMs(Setup& setup, const QString& file)
{
    const QString profile = setup.work.filePath(QStringLiteral("soffice-profile"));
    const QString out = setup.work.filePath(QStringLiteral("soffice-out"));
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // soffice leaves its own temporary directory behind: keep it in ours.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), setup.work.path());
    soffice.setProcessEnvironment(environment);
    const Clock::time_point started = Clock::now();
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
                   QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out, file});
    soffice.waitForFinished(300000);
    soffice.readAllStandardOutput();
    return MsBetween(started, Clock::now());
}

// The answer "否" to a WPS batch of a DOCX and an XLSX: the servers started ahead wait until the
// window closes.
void ReportNoAnswer(Setup& setup)
{
    OfficeServersUsage waiting;
    double closeMs = 0;
    int jobs = 0;
    {
        JobCaptureWatch watch(setup.out);
        Window batch(setup, false, true, orbelin::kWpsOffice, {u"   1  word.docx", u"   1  sheet.xlsx"});
        HandEventsOnFor(kReadingMs);
        batch.window->cmdPrint->click();
        HandEventsOnFor(1000);
        waiting = MeasureOfficeServers();
        const Clock::time_point closing = Clock::now();
        batch.window.reset();
        batch.factory.EndSpares();  // as the program does when its window goes
        closeMs = MsBetween(closing, Clock::now());
        jobs = watch.Arrived(std::chrono::milliseconds(0)) ? 1 : 0;
    }
    std::printf("Answer \"否\" to a WPS batch of a DOCX and an XLSX (read for %d ms, then 1 s more):\n", kReadingMs);
    std::printf("  %d servers started ahead wait: resident %.0f MiB, proportional (PSS) %.0f MiB, %.2f s of CPU\n",
                waiting.servers, waiting.residentMiB, waiting.proportionalMiB, waiting.cpuSeconds);
    std::printf("  jobs printed: %d; ending them as the window closes: %.0f ms\n", jobs, closeMs);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Setup setup;
    orbelin::testing::XvfbDisplay display;
    const std::u16string docx = u"   1  word.docx", xlsx = u"   1  sheet.xlsx";

    // The profile that every later start copies; not counted.
    AttendedFirstJobMs(setup, false, orbelin::kWpsOffice, docx);
    std::printf("First office job of a batch, one-page documents, %d runs each (ahead and cold alternate).\n", kRuns);

    struct Attended {
        const char* name;
        int suite;
        std::u16string line;
        Figures cold, ahead;
    } attended[] = {
        {"WPS Office, DOCX", orbelin::kWpsOffice, docx, {}, {}},
        {"WPS Office, XLSX", orbelin::kWpsOffice, xlsx, {}, {}},
        {"Microsoft Office, DOCX", orbelin::kMicrosoftOffice, docx, {}, {}},
        {"Microsoft Office, XLSX", orbelin::kMicrosoftOffice, xlsx, {}, {}},
    };
    Figures unattendedCold, unattendedAhead, soffice;
    for (int run = 0; run < kRuns; ++run) {
        for (Attended& a : attended) {
            a.cold.ms.push_back(AttendedFirstJobMs(setup, false, a.suite, a.line));
            a.ahead.ms.push_back(AttendedFirstJobMs(setup, true, a.suite, a.line));
        }
        unattendedCold.ms.push_back(UnattendedMs(setup, display.Name(), false));
        unattendedAhead.ms.push_back(UnattendedMs(setup, display.Name(), true));
    }
    const double sofficeFirst = SofficeConvertMs(setup, setup.documents + QStringLiteral("/word.docx"));
    for (int run = 0; run < kRuns; ++run)
        soffice.ms.push_back(SofficeConvertMs(setup, setup.documents + QStringLiteral("/word.docx")));

    std::printf("Attended, from \"是\" to the first job captured (the list read for %d ms first):\n", kReadingMs);
    for (const Attended& a : attended) {
        std::printf(" %s:\n", a.name);
        a.cold.Print("cold (as before)");
        a.ahead.Print("servers started ahead");
        std::printf("  ahead / cold: %.2f\n", a.ahead.Median() / a.cold.Median());
    }
    std::printf("Unattended (WPS Office, one DOCX), from the program's start to the job captured:\n");
    unattendedCold.Print("cold (no [spare] mark: as before)");
    unattendedAhead.Print("servers started ahead");
    std::printf("  ahead / cold: %.2f\n", unattendedAhead.Median() / unattendedCold.Median());
    std::printf("soffice --headless --convert-to pdf of the DOCX, start to end (first run, new profile: %.0f ms):\n",
                sofficeFirst);
    soffice.Print("existing profile");
    std::printf("  attended WPS DOCX ahead / soffice: %.3f; unattended ahead / soffice: %.2f\n",
                attended[0].ahead.Median() / soffice.Median(), unattendedAhead.Median() / soffice.Median());
    ReportNoAnswer(setup);
    return 0;
}
