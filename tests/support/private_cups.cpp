#include "support/private_cups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>
#include <sys/prctl.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>

namespace orbelin::testing {
namespace {

[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

QString FindProgram(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/local/sbin"});
    if (path.isEmpty())
        Fail(name + " not found: the printing tests need the Debian packages cups and poppler-utils");
    return path;
}

void WriteText(const QString& path, const QString& text, QFile::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        Fail("cannot write " + path);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

void MakeDirectory(const QString& path)
{
    if (!QDir().mkpath(path))
        Fail("cannot create " + path);
}

// Only its owner may read or run it, so the scheduler runs it as root. Keeps each job as
// out/job-N.pdf with its title (argv[3]) beside it; the PDF appears whole, by a rename. While the
// marker file exists, the next job takes it away (a rename, so only one job can) and fails.
QString CaptureBackend(const QString& outDir, const QString& failMarker)
{
    return QStringLiteral("#!/bin/sh\n"
                          "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Orbelin capture\"'; exit 0; }\n"
                          "out='%1'\n"
                          "mv '%2' '%2.taken' 2>/dev/null && exit 1\n"
                          "printf '%s' \"$3\" > \"$out/job-$1.title\"\n"
                          "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out/job-$1.part\" || exit 1\n"
                          "mv \"$out/job-$1.part\" \"$out/job-$1.pdf\"\n")
        .arg(outDir, failMarker);
}

// The scheduler's number in a captured file's name ("job-12.pdf").
int JobNumber(const QString& fileName)
{
    return fileName.section(u'-', 1).section(u'.', 0, 0).toInt();
}

// The scheduler's answer to an IPP request of one operation (no attributes but the language),
// on a connection of its own to the scheduler that CUPS_SERVER names; null when it did not
// answer. Its tools' messages follow the user's language, its answers' status codes do not.
struct Answer {
    ipp_status_t status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    ipp_t* response = nullptr;
    ~Answer() { ippDelete(response); }
};

void Ask(ipp_op_t operation, Answer& answer)
{
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (http == nullptr)
        return;
    answer.response = cupsDoRequest(http, ippNewRequest(operation), "/");
    answer.status = cupsLastError();
    httpClose(http);
}

}  // namespace

PrivateCups::PrivateCups() : dir_(QDir::tempPath() + QStringLiteral("/orbelin-cups-XXXXXX"))
{
    if (!dir_.isValid())
        Fail("cannot create the scheduler's directory");
    WriteConfiguration();

    // Everything in this process, Qt's print support included, and every tool it starts talks
    // to this scheduler only, with no user or system lpoptions choosing a destination.
    qputenv("CUPS_SERVER", QFile::encodeName(dir_.filePath("cups.sock")));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(dir_.path()));
    qputenv("HOME", QFile::encodeName(dir_.path()));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    cupsSetServer(nullptr);  // libcups keeps the server it found first: read the variable anew
    Start();
}

PrivateCups::~PrivateCups()
{
    Stop();
}

void PrivateCups::WriteConfiguration()
{
    const QString root = dir_.path();
    for (const char* sub : {"bin/backend", "spool", "cache", "state", "log", "tmp", "out"})
        MakeDirectory(dir_.filePath(QString::fromLatin1(sub)));

    // The system's filters, helpers and backends, plus our capture backend.
    const QDir system(QStringLiteral("/usr/lib/cups"));
    for (const QString& entry : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry != QLatin1String("backend"))
            QFile::link(system.filePath(entry), dir_.filePath("bin/" + entry));
    }
    const QDir backends(system.filePath(QStringLiteral("backend")));
    for (const QString& entry : backends.entryList(QDir::Files))
        QFile::link(backends.filePath(entry), dir_.filePath("bin/backend/" + entry));
    WriteText(dir_.filePath("bin/backend/capture"), CaptureBackend(dir_.filePath("out"), FailMarker()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    WriteText(dir_.filePath("cupsd.conf"), QStringLiteral("Listen %1/cups.sock\n"
                                                          "LogLevel warn\n"
                                                          "Browsing No\n"
                                                          "WebInterface No\n"
                                                          "DefaultAuthType None\n"
                                                          "<Location />\n"
                                                          "  Order allow,deny\n"
                                                          "  Allow all\n"
                                                          "</Location>\n"
                                                          "<Policy default>\n"
                                                          "  <Limit All>\n"
                                                          "    Order deny,allow\n"
                                                          "  </Limit>\n"
                                                          "</Policy>\n")
                                               .arg(root));
    // No PidFile line: this cupsd does not know it and exits without a word.
    WriteText(dir_.filePath("cups-files.conf"), QStringLiteral("ServerBin %1/bin\n"
                                                               "DataDir /usr/share/cups\n"
                                                               "RequestRoot %1/spool\n"
                                                               "TempDir %1/tmp\n"
                                                               "CacheDir %1/cache\n"
                                                               "StateDir %1/state\n"
                                                               "ErrorLog %1/log/error_log\n"
                                                               "AccessLog %1/log/access_log\n"
                                                               "PageLog %1/log/page_log\n"
                                                               "Printcap %1/printcap\n"
                                                               "FileDevice Yes\n")
                                                    .arg(root));
}

void PrivateCups::Start()
{
    cupsd_.setProgram(FindProgram(QStringLiteral("cupsd")));
    cupsd_.setArguments({"-f", "-c", dir_.filePath("cupsd.conf"), "-s", dir_.filePath("cups-files.conf")});
    cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Should this process die without cleaning up, the scheduler goes with it.
    cupsd_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    cupsd_.start();
    if (!cupsd_.waitForStarted(5000))
        Fail("cupsd did not start: " + cupsd_.errorString());

    // A generous bound that only catches a hang: the start takes about 0.4 s on an idle machine.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        if (cupsd_.state() == QProcess::NotRunning)
            Fail("cupsd stopped; see " + dir_.filePath("log/error_log"));
        Answer answer;
        Ask(IPP_OP_CUPS_GET_DEFAULT, answer);  // "no default" is an answer too
        if (answer.status == IPP_STATUS_OK || answer.status == IPP_STATUS_ERROR_NOT_FOUND)
            return;
        QThread::msleep(50);
    }
    Stop();  // a scheduler that is not known to work is not left running
    Fail("cupsd did not answer within 60 s; see " + dir_.filePath("log/error_log"));
}

void PrivateCups::Stop()
{
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

QString PrivateCups::Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(FindProgram(program), arguments);
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        Fail(program + " " + arguments.join(u' ') +
             " failed: " + QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void PrivateCups::AddCaptureQueue(const QString& name, bool makeDefault)
{
    Run("lpadmin", {"-p", name, "-E", "-v", "capture:/", "-P", QStringLiteral(CAPTURE_PPD)});
    if (makeDefault)
        Run("lpadmin", {"-d", name});
}

void PrivateCups::AddFileQueue(const QString& name, const QString& filePath, bool makeDefault)
{
    // The scheduler writes nothing to a file device for a job that needs no filter at all, so
    // this queue passes its PDF through gziptoany, which copies plain input unchanged.
    QFile capturePpd(QStringLiteral(CAPTURE_PPD));
    if (!capturePpd.open(QIODevice::ReadOnly))
        Fail("cannot read " + capturePpd.fileName());
    const QString ppd = dir_.filePath(name + "-file.ppd");
    WriteText(ppd, QString::fromLatin1(capturePpd.readAll())
                       .replace(QStringLiteral("\"application/pdf 0 -\""),
                                QStringLiteral("\"application/pdf 0 gziptoany\"")));
    Run("lpadmin", {"-p", name, "-E", "-v", "file://" + filePath, "-P", ppd});
    if (makeDefault)
        Run("lpadmin", {"-d", name});
}

void PrivateCups::RemoveQueue(const QString& name)
{
    Run("lpadmin", {"-x", name});
}

void PrivateCups::SetDefaultPaper(const QString& queue, const QString& pageSize)
{
    Run("lpadmin", {"-p", queue, "-o", "PageSize=" + pageSize});
}

QString PrivateCups::DefaultQueue()
{
    Answer answer;
    Ask(IPP_OP_CUPS_GET_DEFAULT, answer);
    if (answer.status == IPP_STATUS_ERROR_NOT_FOUND)
        return {};
    if (answer.status != IPP_STATUS_OK)
        Fail(QStringLiteral("the scheduler did not name its default queue: ") +
             QString::fromUtf8(cupsLastErrorString()));
    ipp_attribute_t* name = ippFindAttribute(answer.response, "printer-name", IPP_TAG_NAME);
    return name ? QString::fromUtf8(ippGetString(name, 0, nullptr)) : QString();
}

void PrivateCups::DisableQueue(const QString& name)
{
    Run("cupsdisable", {name});
}

void PrivateCups::EnableQueue(const QString& name)
{
    Run("cupsenable", {name});
}

void PrivateCups::HoldJob(int id)
{
    Run("lp", {"-i", QString::number(id), "-H", "hold"});
}

void PrivateCups::CancelJob(int id)
{
    Run("cancel", {QString::number(id)});
}

void PrivateCups::FailNextCapture(const QString& queue)
{
    // Under the default policy a failed job would stop the queue instead, and wait in it.
    Run("lpadmin", {"-p", queue, "-o", "printer-error-policy=abort-job"});
    WriteText(FailMarker(), {});
}

QString PrivateCups::FailMarker() const
{
    return dir_.filePath(QStringLiteral("fail-next-capture"));
}

int PrivateCups::JobCount()
{
    return static_cast<int>(Run("lpstat", {"-W", "all", "-o"}).split(u'\n', Qt::SkipEmptyParts).size());
}

QList<CapturedJob> PrivateCups::WaitForCapturedJobs(int count, int timeoutMs)
{
    const QDir out(dir_.filePath("out"));
    QElapsedTimer waited;
    waited.start();
    QStringList pdfs;
    for (;;) {
        pdfs = out.entryList({"job-*.pdf"}, QDir::Files);
        if (pdfs.size() >= count || waited.elapsed() > timeoutMs)
            break;
        QThread::msleep(50);
    }
    std::sort(pdfs.begin(), pdfs.end(), [](const QString& a, const QString& b) { return JobNumber(a) < JobNumber(b); });
    QList<CapturedJob> jobs;
    for (const QString& pdf : pdfs) {
        QFile title(out.filePath(pdf.chopped(4) + ".title"));
        title.open(QIODevice::ReadOnly);
        jobs.append({out.filePath(pdf), QString::fromUtf8(title.readAll()), JobNumber(pdf)});
    }
    return jobs;
}

QImage RasterisePdf(const QString& pdfPath, int dpi)
{
    const QString prefix = pdfPath.chopped(4) + "-raster";
    QProcess pdftoppm;
    pdftoppm.start(FindProgram(QStringLiteral("pdftoppm")),
                   {"-r", QString::number(dpi), "-singlefile", "-png", pdfPath, prefix});
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0)
        Fail("pdftoppm failed on " + pdfPath);
    QImage raster(prefix + ".png");
    if (raster.isNull())
        Fail("no raster of " + pdfPath);
    return raster.convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<PrivateCups> StartCupsCapturingByDefault()
{
    auto cups = std::make_unique<PrivateCups>();
    cups->AddCaptureQueue(QStringLiteral("capture"), true);
    return cups;
}

}  // namespace orbelin::testing
