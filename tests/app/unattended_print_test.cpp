// The real program, started the way the companion application starts it, on an X display with
// no window manager and no input, as a print station runs it: an unattended hand-over prints
// every picture copy on the default printer of a private spooler without asking, quits Word and
// Excel after a Microsoft Office batch, and the program ends by itself.
#include "support/program_station.h"
#include "support/test_jpeg.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class UnattendedHandOver : public orbelin::testing::ProgramStation {};

QByteArray CrLfLines(const QStringList& lines)
{
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Starts the program as the companion application does: no arguments, the user's environment,
// its output forwarded to the test's.
void StartAsTheCompanionDoes(QProcess& program, const QProcessEnvironment& environment)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(ORBELIN_PRINT, {});
}

// Whether the program ended by itself within `ms`; one that did not is killed.
bool EndsByItself(QProcess& program, int ms = 60000)
{
    if (program.state() == QProcess::NotRunning || program.waitForFinished(ms))
        return true;
    program.kill();
    program.waitForFinished(5000);
    return false;
}

}  // namespace

TEST_F(UnattendedHandOver, PrintsEveryPictureCopyQuitsTheSuitesAndEnds)
{
    orbelin::testing::PrivateCups& cups = StartSpooler();
    // Documents in a folder whose name has Chinese, a space and a '#'.
    const QString named = home.filePath("文档 #1");
    ASSERT_TRUE(QDir().mkpath(named));

    const auto red = [](int, int) { return orbelin::testing::Rgb{200, 30, 30}; };
    orbelin::testing::WriteFile((named + "/照片 1.jpg").toStdString(),
                                orbelin::testing::EncodeJpeg(40, 30, orbelin::testing::JpegKind::Colour, red));
    orbelin::testing::WriteFile((named + "/b.JPEG").toStdString(),
                                orbelin::testing::EncodeJpeg(20, 30, orbelin::testing::JpegKind::Colour, red));

    // Microsoft Office is the stored choice; its servers are the recording server.
    Write(tmp + "/OrbelinToolType.Ini", "1\r\n");
    const QString log = home.filePath("suites.log");
    Write(config + "/orbelin/automation-servers.conf",
          CrLfLines({QString("word.Application = \"%1\" --log \"%2\"").arg(RECORDING_SERVER, log),
                     QString("Excel.Application = \"%1\" --log \"%2\"").arg(RECORDING_SERVER, log)}));

    Write(tmp + "/OrbelinexParaSP.Dat", CrLfLines({named + "/", "1", "10", "10", "640", "480", "210", "297"}));
    Write(tmp + "/OrbelinexDataSP.Dat", CrLfLines({"   2  照片 1.jpg", "   1  b.JPEG", "   1  说明.pdf"}));

    QProcess program;
    StartAsTheCompanionDoes(program, UserEnvironment());
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(EndsByItself(program)) << "the program did not end by itself";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const auto jobs = cups.WaitForCapturedJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    for (const auto& job : jobs)
        EXPECT_EQ(job.title, "图片打印 ");
    EXPECT_FALSE(QFile::exists(tmp + "/OrbelinexParaSP.Dat"));
    EXPECT_FALSE(QFile::exists(tmp + "/OrbelinexDataSP.Dat"));

    const QStringList suites = Lines(log);
    EXPECT_TRUE(suites.contains("0 call Quit [{\"missing\":true},{\"missing\":true},{\"missing\":true}]"))
        << suites.join('\n').toStdString();
    EXPECT_TRUE(suites.contains("0 call Quit []")) << suites.join('\n').toStdString();
}

// The queue gives up a picture's job after the batch handed it over: the run waits for the
// queue, fails, and the journal says which job the queue gave up and which it finished.
TEST_F(UnattendedHandOver, AJobTheQueueGivesUpFailsTheRun)
{
    orbelin::testing::PrivateCups& cups = StartSpooler();
    cups.FailNextCapture("capture");
    const auto grey = [](int, int) { return orbelin::testing::Rgb{90, 90, 90}; };
    for (const char* name : {"/lost.jpg", "/kept.jpg"})
        orbelin::testing::WriteFile((docs + name).toStdString(),
                                    orbelin::testing::EncodeJpeg(20, 20, orbelin::testing::JpegKind::Colour, grey));
    Write(tmp + "/OrbelinToolType.Ini", "2\r\n");
    Write(tmp + "/OrbelinexParaSP.Dat", CrLfLines({docs + "/", "1", "10", "10", "640", "480", "210", "297"}));
    Write(tmp + "/OrbelinexDataSP.Dat", CrLfLines({"   1  lost.jpg", "   1  kept.jpg"}));

    QProcess program;
    StartAsTheCompanionDoes(program, UserEnvironment());
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(EndsByItself(program)) << "the program did not end by itself";
    EXPECT_EQ(program.exitCode(), 1) << "the queue gave a job up";

    QStringList jobs, ends;
    QString lostId, keptId;
    for (const QString& line : Lines(home.filePath("state/orbelin/journal.log"))) {
        const QStringList fields = line.split('\t');
        if (!fields.value(1).isEmpty()) {
            jobs << fields.value(1) + ' ' + fields.value(4);
            (fields.value(1).endsWith("lost.jpg") ? lostId : keptId) = fields.value(6);
        } else if (fields.value(2) == "spooler-job") {
            ends << fields.value(4) + ' ' + fields.value(5) + ' ' + fields.value(7);
        }
    }
    EXPECT_EQ(jobs, (QStringList{docs + "/lost.jpg printed", docs + "/kept.jpg printed"}));
    ASSERT_FALSE(lostId.isEmpty());
    ASSERT_FALSE(keptId.isEmpty());
    ends.sort();
    QStringList expected{lostId + " aborted " + docs + "/lost.jpg", keptId + " completed " + docs + "/kept.jpg"};
    expected.sort();
    EXPECT_EQ(ends, expected);
}

// Two instances started together on one large hand-over: only one takes it and prints.
TEST_F(UnattendedHandOver, TwoInstancesStartedTogetherPrintItOnce)
{
    orbelin::testing::PrivateCups& cups = StartSpooler();
    const auto grey = [](int, int) { return orbelin::testing::Rgb{90, 90, 90}; };
    orbelin::testing::WriteFile((docs + "/p.jpg").toStdString(),
                                orbelin::testing::EncodeJpeg(20, 20, orbelin::testing::JpegKind::Colour, grey));
    Write(tmp + "/OrbelinToolType.Ini", "2\r\n");
    QStringList jobs;
    for (int i = 0; i < 60000; ++i)
        jobs << QString("   1  skipped %1.pdf").arg(i);
    jobs << "   1  p.jpg";
    Write(tmp + "/OrbelinexParaSP.Dat", CrLfLines({docs + "/", "1", "10", "10", "640", "480", "210", "297"}));
    Write(tmp + "/OrbelinexDataSP.Dat", CrLfLines(jobs));

    const QProcessEnvironment environment = UserEnvironment();
    QProcess instances[2];
    for (QProcess& instance : instances) {
        instance.setProcessEnvironment(environment);
        instance.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    for (QProcess& instance : instances)
        instance.start(ORBELIN_PRINT, {});

    // The instance that took the pair prints and ends; the other shows an empty list and waits.
    const auto running = [](const QProcess& p) { return p.state() != QProcess::NotRunning; };
    const QDeadlineTimer deadline(60000);
    // Each instance's end is seen only while waiting on that instance: wait on both in turn.
    while (running(instances[0]) && running(instances[1]) && !deadline.hasExpired())
        for (QProcess& instance : instances)
            instance.waitForFinished(50);
    for (QProcess& instance : instances)
        instance.waitForFinished(3000);  // a second one that printed too would end by now
    const bool firstEnded = !running(instances[0]), secondEnded = !running(instances[1]);
    for (QProcess& instance : instances)
        if (instance.state() != QProcess::NotRunning) {
            instance.kill();
            instance.waitForFinished(5000);
        }
    EXPECT_NE(firstEnded, secondEnded) << "exactly one instance runs the unattended batch";
    EXPECT_EQ(cups.WaitForCapturedJobs(1).size(), 1);
    EXPECT_EQ(cups.JobCount(), 1);
    EXPECT_FALSE(QFile::exists(tmp + "/OrbelinexParaSP.Dat"));
}

namespace {

// The message boxes the program shows, answered as a person at the station would: each box
// gets the input focus and Return (xdotool, through the X server). Only dialogs are answered,
// never the main window.
class StationOperator {
public:
    explicit StationOperator(QString display) : display_(std::move(display)) {}

    // Answers boxes until `program` ends or the time is up; returns how many boxes it answered.
    int AnswerUntilEnd(QProcess& program, int timeoutMs)
    {
        QHash<QString, QElapsedTimer> pressed;  // box -> since its last Return
        const QDeadlineTimer deadline(timeoutMs);
        while (program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            for (const QString& window : Run({"search", "--onlyvisible", "--name", "^连续打印$"}).split('\n')) {
                if (window.isEmpty() || (pressed.contains(window) && pressed[window].elapsed() < 2000))
                    continue;  // a key in flight is pressed again only if it was lost on a busy machine
                if (!RunTool("xprop", {"-id", window, "_NET_WM_WINDOW_TYPE"}).contains("DIALOG"))
                    continue;  // the main window, whatever its size at the moment
                pressed[window].start();
                Run({"windowfocus", "--sync", window, "key", "Return"});
            }
            program.waitForFinished(100);
        }
        return static_cast<int>(pressed.size());
    }

private:
    QString Run(const QStringList& arguments) { return RunTool("xdotool", arguments); }
    QString RunTool(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        process.waitForFinished(5000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString display_;
};

}  // namespace

// A failing picture and a failing WPS spreadsheet in an unattended batch: each shows its box
// and waits for it; the good picture between them prints; the batch ends at the spreadsheet as
// a WPS batch does, and only then does the program end.
TEST_F(UnattendedHandOver, EveryFailureShowsItsBoxAndWaits)
{
    orbelin::testing::PrivateCups& cups = StartSpooler();
    const auto grey = [](int, int) { return orbelin::testing::Rgb{90, 90, 90}; };
    orbelin::testing::WriteFile((docs + "/good.jpg").toStdString(),
                                orbelin::testing::EncodeJpeg(20, 20, orbelin::testing::JpegKind::Colour, grey));
    Write(docs + "/damaged.jpg", "not a picture");

    Write(tmp + "/OrbelinToolType.Ini", "2\r\n");
    const QString log = home.filePath("suites.log");
    Write(config + "/orbelin/automation-servers.conf",
          CrLfLines({QString("ket.Application = \"%1\" --log \"%2\" --fail Open").arg(RECORDING_SERVER, log),
                     QString("kwps.Application = \"%1\" --log \"%2\"").arg(RECORDING_SERVER, log)}));
    Write(tmp + "/OrbelinexParaSP.Dat", CrLfLines({docs + "/", "1", "10", "10", "640", "480", "210", "297"}));
    Write(tmp + "/OrbelinexDataSP.Dat",
          CrLfLines({"   1  damaged.jpg", "   1  good.jpg", "   1  damaged.xlsx", "   1  good.docx"}));

    QProcess program;
    StartAsTheCompanionDoes(program, UserEnvironment());
    ASSERT_TRUE(program.waitForStarted());

    const int answered = StationOperator(display.Name()).AnswerUntilEnd(program, 60000);
    ASSERT_TRUE(EndsByItself(program, 0)) << "the program did not end by itself";
    EXPECT_EQ(program.exitCode(), 1) << "a job failed";
    EXPECT_EQ(answered, 2) << "the picture's box and the spreadsheet's";
    EXPECT_EQ(cups.WaitForCapturedJobs(1).size(), 1);
    EXPECT_EQ(cups.JobCount(), 1);
    const QStringList suites = Lines(log);
    EXPECT_EQ(suites.filter("call Open [\"" + docs + "/damaged.xlsx\"]").size(), 1) << suites.join('\n').toStdString();
    EXPECT_TRUE(suites.filter("good.docx").isEmpty()) << "the batch went on after the failed spreadsheet";

    // The jobs as a reader of job lines alone reads them (the batch's own lines have no path),
    // and the batch's start and end.
    QStringList journal, batch;
    for (const QString& line : Lines(home.filePath("state/orbelin/journal.log")))
        if (line.section('\t', 2, 2).startsWith("batch-"))
            batch << line.section('\t', 2, 6);
        else if (!line.section('\t', 1, 1).isEmpty())
            journal << line.section('\t', 1, 4);
    EXPECT_EQ(journal, (QStringList{docs + "/damaged.jpg\tpicture\t1\tfailed", docs + "/good.jpg\tpicture\t1\tprinted",
                                    docs + "/damaged.xlsx\tspreadsheet\t1\tfailed",
                                    docs + "/good.docx\tword-processing\t1\tnot-reached"}));
    EXPECT_EQ(batch, (QStringList{"batch-start\t4\tunattended\t" + cups.DefaultQueue(), "batch-end\terror\t1\t2\t1"}));
}

// The program starts the batch's word processor as soon as the hand-over is listed: the batch's
// document is opened on it, and the spare that its print starts ends with the window.
TEST_F(UnattendedHandOver, TheDocumentTakesTheServerStartedAheadAndNoSpareOutlivesTheWindow)
{
    Write(tmp + "/OrbelinToolType.Ini", "2\r\n");
    const QString log = home.filePath("writer.log");
    Write(config + "/orbelin/automation-servers.conf",
          CrLfLines({QString("ket.Application = \"%1\"").arg(RECORDING_SERVER),
                     QString("kwps.Application [spare] = \"%1\" --log \"%2\"").arg(RECORDING_SERVER, log)}));
    Write(tmp + "/OrbelinexParaSP.Dat", CrLfLines({docs + "/", "1", "10", "10", "640", "480", "210", "297"}));
    Write(tmp + "/OrbelinexDataSP.Dat", CrLfLines({"   1  a.docx"}));

    QProcess program;
    StartAsTheCompanionDoes(program, UserEnvironment());
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(EndsByItself(program)) << "the program did not end by itself";
    EXPECT_EQ(program.exitCode(), 0);

    const QStringList writer = Lines(log);
    ASSERT_FALSE(writer.isEmpty());
    EXPECT_EQ(writer.first(), "spare (docx)") << writer.join('\n').toStdString();
    EXPECT_EQ(writer.filter("call open [\"" + docs + "/a.docx\"]").size(), 1) << writer.join('\n').toStdString();
    EXPECT_EQ(writer.filter(QRegularExpression("^start")).size(), 0);
    // The spare that the print started was told to end when the window went.
    EXPECT_EQ(writer.filter(QRegularExpression("^spare")).size(), 2) << writer.join('\n').toStdString();
    EXPECT_EQ(writer.filter(QRegularExpression("^eof$")).size(), 1) << writer.join('\n').toStdString();
}
