// The status line and each line's outcome while and after a batch runs.
#include "forms/batch_progress.h"

#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/automation/localserver/server_process.h"
#include "support/qt_scratch_directory.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using orbelin::automation::ServerProcess;
using orbelin::forms::BatchProgress;
using orbelin::forms::JobOutcome;
using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::RecordingServers;

// BatchProgress is driven by hand here, without a form. Three of the twelve jobs are run: the
// first and third print, the second fails, so nine are not reached. Those nine have to show up
// differently depending on how the batch ended.
TEST(BatchProgressText, SaysWhereTheBatchIsThenHowItEnded)
{
    int64_t now = 5000;
    // The clock is read through a reference to now, so assigning now later moves the time that
    // BatchProgress sees.
    BatchProgress progress([&] { return now; });
    progress.Begin(12, 14);
    EXPECT_EQ(progress.Text(), "Printing starts…");
    progress.StartJob("a.doc", 1);
    progress.EndJob(true);
    // With 0 or 1 copies the status line leaves out the copy part. It appears from 2 copies on, as
    // the next job shows.
    progress.StartJob("b.doc", 0);
    EXPECT_EQ(progress.Text(), "Printing 2/12: b.doc");
    progress.EndJob(false);
    // The file name holds a literal %1 and non-Latin characters. Both have to come through
    // unchanged, also when the counters and the copy part are put into the text around them.
    progress.StartJob("报告 %1.docx", 2);
    EXPECT_EQ(progress.Text(), "Printing 3/12: 报告 %1.docx (copy 1 of 2)");
    progress.StartCopy(2);
    // A stop request adds its note to the text of the running job. The job still has to be closed
    // with EndJob, and its result counts like that of the others.
    progress.StopRequested();
    EXPECT_EQ(progress.Text(), "Printing 3/12: 报告 %1.docx (copy 2 of 2) (stops after this job)");
    progress.EndJob(true);

    // Finished and Error count every job that did not print as not printed, 12 - 2 = 10. Stopped
    // tells the one failure from the jobs never started, 12 - 2 - 1 = 9 left. Durations are cut to
    // whole seconds: 72'999 ms gives 72 s, or 1 min 12 s, and 999 ms gives 0 s. 3'723 s is 3600 +
    // 120 + 3, hence 1 h 2 min 3 s.
    const struct {
        BatchProgress::End end;
        int64_t ms;
        QString text;
    } ends[] = {
        {BatchProgress::End::Finished, 72'999, "Printing finished: 2 printed, 10 not printed (took 1 min 12 s)"},
        {BatchProgress::End::Stopped, 999, "Printing stopped: 2 printed, 1 not printed, 9 left (took 0 s)"},
        {BatchProgress::End::Error, 3'723'000,
         "Printing ended by an error: 2 printed, 10 not printed (took 1 h 2 min 3 s)"},
    };
    for (const auto& e : ends) {
        // The batch began at 5000, so each end time is that start plus the duration. Finish can be
        // called again on the same object because it leaves the counts as they are, which the
        // checks after the loop confirm.
        now = 5000 + e.ms;
        progress.Finish(e.end);
        EXPECT_EQ(progress.Text(), e.text);
        EXPECT_FALSE(progress.AllPrinted());
    }
    EXPECT_EQ(progress.Printed(), 2);
    EXPECT_EQ(progress.Failed(), 1);
}

namespace {

// The whole batch runs inside the click, so the tests can read outcomes and status as soon as this
// returns. Anything that has to happen during the batch must come from a hook or a timer.
void Print(TfrmMain& window)
{
    window.cmdPrint->click();
}

const QString kWord = "word.Application", kKet = "ket.Application", kExcel = "Excel.Application";

// The order of the members matters: fx takes the address of servers.factory, so servers is
// declared before it and destroyed after it.
struct ProgressTest : ::testing::Test {
    // The window is created with new and the QPointer does not own it. A test that calls this more
    // than once has to delete the previous window first, as the loops below do at the end of each
    // round.
    TfrmMain& Window(int suite, std::initializer_list<const char16_t*> lines)
    {
        window = new TfrmMain(fx.services);
        orbelin::testing::ListBatch(*window, suite, docs.Path(), {lines.begin(), lines.end()});
        return *window;
    }
    // Gives one entry for each line of the list, in list order, whether or not the line was
    // checked or is of a kind that prints. It may also be called from a hook while the batch runs.
    std::vector<JobOutcome> Outcomes() const
    {
        std::vector<JobOutcome> outcomes;
        for (int i = 0; i < window->Jobs().Count(); ++i)
            outcomes.push_back(window->Jobs().Outcome(i));
        return outcomes;
    }
    // Runs before the fixture's members are destroyed, so the window goes while the services it
    // was built from still exist. If a test has already deleted the window, the QPointer is null
    // and the delete does nothing.
    void TearDown() override { delete window.data(); }

    orbelin::testing::QtScratchDirectory docs;
    RecordingServers servers;
    FormFixture fx{&servers.factory};
    QPointer<TfrmMain> window;
};

}  // namespace

TEST_F(ProgressTest, TheLineInProgressAndTheStatusLineFollowTheBatch)
{
    docs.Write("a.jpg", "");
    docs.Write("b.jpg", "");
    TfrmMain& w = Window(1, {u"   2  a.jpg", u"   1  notes.pdf", u"   1  b.jpg"});
    // isHidden asks for the label's own hidden flag. This window is never shown, so isVisible
    // would be false before and after the batch and would prove nothing.
    EXPECT_TRUE(w.StatusLine->isHidden());
    QStringList seen;
    std::vector<std::vector<JobOutcome>> outcomes;
    const auto look = [&](size_t) {
        seen << w.StatusLine->text();
        outcomes.push_back(Outcomes());
        // Each copy takes 30 s on the fake clock. Two copies of a.jpg and one of b.jpg make 90 s,
        // the 1 min 30 s expected below.
        fx.clockMs += 30'000;
    };
    fx.onPicture = look;
    Print(w);
    // The PDF is not counted in the total, so b.jpg is job 2 of 2 although it is the third line.
    // The counts are of jobs, not copies: three pictures end as "2 printed".
    EXPECT_EQ(seen, (QStringList{"Printing 1/2: a.jpg (copy 1 of 2)", "Printing 1/2: a.jpg (copy 2 of 2)",
                                 "Printing 2/2: b.jpg"}));
    using enum JobOutcome;
    // The first look comes during the first copy of a.jpg, when the PDF has no outcome yet. By the
    // last look, during b.jpg, the batch has gone past it.
    EXPECT_EQ(outcomes.front(), (std::vector<JobOutcome>{Printing, None, None}));
    EXPECT_EQ(outcomes.back(), (std::vector<JobOutcome>{Printed, PassedOver, Printing}));
    EXPECT_EQ(Outcomes(), (std::vector<JobOutcome>{Printed, PassedOver, Printed}));
    EXPECT_FALSE(w.StatusLine->isHidden());
    EXPECT_EQ(w.StatusLine->text(), "Printing finished: 2 printed, 0 not printed (took 1 min 30 s)");
    EXPECT_EQ(w.Jobs().data(w.Jobs().index(0), Qt::ToolTipRole).toString(), "Sent to the printer");
    EXPECT_TRUE(w.Progress().AllPrinted());
}

// Every kind of job that fails shows on its line, with the reason in its tooltip; the batch's
// own course (boxes, calls, the end at a failing WPS spreadsheet) is that of the batch tests.
TEST_F(ProgressTest, EachFailedJobSaysWhy)
{
    servers.Register(kWord, {"--fail", "printout"});
    servers.Register(kExcel, {"--fail", "Open"});
    servers.Register(kKet, {"--fail", "Open"});
    docs.Write("present.doc", "");
    docs.Write("present.xls", "");
    docs.Write("present.jpg", "not a picture");
    // The replacement below calls the original service, so that has to be copied out first;
    // calling fx.services.printPicture from inside the replacement would call itself without end.
    const auto failing = fx.services.printPicture;
    fx.services.printPicture = [&](const std::u16string& path, int32_t width, int32_t height) {
        failing(path, width, height);
        // With kWholeReason the message reaches the line as it stands, without the sentence about
        // the office suite that the server failures get.
        throw orbelin::Error("There is no default printer.", orbelin::kWholeReason);
    };
    using enum JobOutcome;
    const QString suiteSaid = "The office suite could not open or print the file ";
    // The status tells whether the batch went on after the failure. A spreadsheet that fails to
    // open lets the batch finish with suite 1 but ends it with suite 2, and a copy count that is
    // no number ends it too. In the last case the server would fail a printout, but 0 copies ask
    // for none, so the job counts as printed.
    const struct {
        int suite;
        const char16_t* line;
        JobOutcome outcome;
        QString reason;
        QString status;
    } cases[] = {
        {1, u"   1  missing.doc", Failed, "The file does not exist.", "finished: 0 printed, 1 not printed"},
        {1, u"   1  present.doc", Failed, suiteSaid + "(printout failed).", "finished: 0 printed, 1 not printed"},
        {1, u"   1  present.xls", Failed, suiteSaid + "(Open failed).", "finished: 0 printed, 1 not printed"},
        {1, u"   2  missing.jpg", Failed, "The file does not exist.", "finished: 0 printed, 1 not printed"},
        {1, u"   1  present.jpg", Failed, "There is no default printer.", "finished: 0 printed, 1 not printed"},
        {2, u"   1  present.xls", Failed, suiteSaid + "(Open failed).", "ended by an error: 0 printed, 1 not printed"},
        {1, u"ab12  present.jpg", Failed, "'ab12' is not a valid integer value",
         "ended by an error: 0 printed, 1 not printed"},
        {1, u"   0  present.doc", Printed, "", "finished: 1 printed, 0 not printed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.line).toStdString());
        TfrmMain& w = Window(c.suite, {c.line});
        Print(w);
        EXPECT_EQ(w.Jobs().Outcome(0), c.outcome);
        EXPECT_EQ(w.Jobs().Reason(0), c.reason);
        if (c.outcome == Failed) {
            EXPECT_EQ(w.Jobs().data(w.Jobs().index(0), Qt::ToolTipRole).toString(), "Not printed: " + c.reason);
        }
        // The fake clock stands still in this test, so each batch takes 0 s. The job with 2 copies
        // still counts as one job not printed.
        EXPECT_EQ(w.StatusLine->text(), "Printing " + c.status + " (took 0 s)");
        delete window.data();
    }
}

// A failure ends a WPS batch as before: the lines after it keep what they showed.
TEST_F(ProgressTest, LinesNotReachedKeepTheirState)
{
    servers.Register(kKet);
    docs.Write("a.xls", "");
    TfrmMain& w = Window(2, {u"   1  a.xls", u"   1  b.xls"});
    Print(w);
    using enum JobOutcome;
    EXPECT_EQ(Outcomes(), (std::vector<JobOutcome>{Printed, Printed}));
    w.Jobs().SetLine(0, u"ab12  a.xls");
    Print(w);
    EXPECT_EQ(Outcomes(), (std::vector<JobOutcome>{Failed, Printed}));
    // Both lines are still checked after the first, finished batch, so the second one has two jobs
    // again. The status counts b.xls as not printed in this run, while its line keeps the Printed
    // from the run before.
    EXPECT_EQ(w.StatusLine->text(), "Printing ended by an error: 0 printed, 2 not printed (took 0 s)");
}

// Stopped after the second of five jobs (Esc, or the menu's entry): the rest stays checked and
// the next start prints exactly that.
// Lines of no kind that prints (a PDF, a text file) are passed over: a batch of only those says
// so, apart from a batch with nothing checked.
TEST_F(ProgressTest, ABatchWithNothingToPrintSaysWhetherAnythingWasChecked)
{
    // In both cases there are no jobs, and the text then has neither counts nor a duration.
    const struct {
        bool checked;
        QString status;
    } cases[] = {
        {true, "Printing finished: none of the checked lines is of a kind that prints (only DOC, DOCX, XLS, XLSX, JPG, "
               "JPEG)"},
        {false, "Printing finished: no job was checked"},
    };
    for (const auto& c : cases) {
        TfrmMain& w = Window(1, {u"   1  notes.pdf", u"   2  plan.txt"});
        for (int i = 0; i < w.Jobs().Count(); ++i)
            w.Jobs().SetChecked(i, c.checked);
        Print(w);
        EXPECT_EQ(w.StatusLine->text(), c.status);
        delete window.data();
    }
}

TEST_F(ProgressTest, AStopEndsTheBatchAfterTheJobInProgress)
{
    TfrmMain& w = Window(1, {u"   1  1.jpg", u"   1  2.jpg", u"   1  3.jpg", u"   1  4.jpg", u"   1  5.jpg"});
    w.show();
    w.activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so Esc would not reach the
    // action without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.StopAfterJob->shortcut(), QKeySequence(Qt::Key_Escape));
    // The action must be added to the window itself. Being in a popup menu alone does not make its
    // shortcut work.
    EXPECT_TRUE(w.actions().contains(w.StopAfterJob));
    bool enabledDuring = false;
    QString statusAfterStop;
    // n counts the pictures from 1. The key is pressed from inside the second print call, so the
    // stop arrives while job 2 is in progress and that job still completes.
    fx.onPicture = [&](size_t n) {
        enabledDuring = w.StopAfterJob->isEnabled();
        if (n == 2) {
            QTest::keyClick(w.ListFiles, Qt::Key_Escape);
            statusAfterStop = w.StatusLine->text();
        }
    };
    Print(w);
    EXPECT_TRUE(enabledDuring);
    EXPECT_FALSE(w.StopAfterJob->isEnabled());
    EXPECT_EQ(statusAfterStop, "Printing 2/5: 2.jpg (stops after this job)");
    EXPECT_EQ(fx.pictures.size(), 2u);
    EXPECT_EQ(fx.waits.size(), 2u) << "the stopped job's pause is kept";
    // No job failed, so the text leaves out the "not printed" part.
    EXPECT_EQ(w.StatusLine->text(), "Printing stopped: 2 printed, 3 left (took 0 s)");
    std::vector<bool> checks;
    for (int i = 0; i < w.Jobs().Count(); ++i)
        checks.push_back(w.Jobs().Checked(i));
    // After a stop the printed lines have lost their check and the others keep theirs, which is
    // what lets the next start carry on at 3.jpg.
    EXPECT_EQ(checks, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_FALSE(w.Progress().AllPrinted());

    fx.onPicture = nullptr;
    Print(w);
    // The recorded pictures add up over both runs, 2 + 3 = 5, so index 2 is the first one of the
    // second run. The assertion guards that access.
    ASSERT_EQ(fx.pictures.size(), 5u);
    EXPECT_EQ(fx.pictures[2].path, docs.Path() + u"3.jpg");
    EXPECT_EQ(w.StatusLine->text(), "Printing finished: 3 printed, 0 not printed (took 0 s)");
}

// After a stop the menu's last entry checks the lines that did not print: offered only once the
// batch is over, and only while such lines are left.
TEST_F(ProgressTest, AfterAStopTheLinesNotPrintedCanBeCheckedAgain)
{
    TfrmMain& w = Window(1, {u"   1  1.jpg", u"   1  2.jpg", u"   1  3.jpg", u"   1  4.jpg"});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QList<QAction*> menu = w.PopupMenu1->actions();
    ASSERT_EQ(menu.indexOf(w.CheckUnprinted), menu.indexOf(w.StopAfterJob) + 1);
    EXPECT_EQ(w.CheckUnprinted->text(), "Check the items not printed");
    bool enabledDuring = false;
    size_t copies = 0;
    fx.onPicture = [&](size_t) {
        // Once true, the flag stays true, so a single moment at which the entry was enabled during
        // the batch is enough to fail the test.
        enabledDuring = enabledDuring || w.CheckUnprinted->isEnabled();
        if (++copies == 1)
            throw std::runtime_error("no paper");
        QTest::keyClick(w.ListFiles, Qt::Key_Escape);
    };
    Print(w);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(Outcomes(),
              (std::vector<JobOutcome>{JobOutcome::Failed, JobOutcome::Printed, JobOutcome::None, JobOutcome::None}));
    ASSERT_TRUE(w.CheckUnprinted->isEnabled());
    w.Jobs().CheckAll(true);
    w.CheckUnprinted->trigger();
    std::vector<bool> checks;
    for (int i = 0; i < w.Jobs().Count(); ++i)
        checks.push_back(w.Jobs().Checked(i));
    EXPECT_EQ(checks, (std::vector<bool>{true, false, true, true}));

    fx.onPicture = nullptr;
    Print(w);
    EXPECT_FALSE(w.CheckUnprinted->isEnabled()) << "everything printed";
}

// Whether a process runs whose command line holds the text.
bool ProcessRunsWith(const QString& text)
{
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // A process can end between the listing and the opening of its files. It no longer runs
        // then, so it is passed over.
        if (!stat.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray state = stat.readAll();
        // The state letter follows the program name, which stands in parentheses and may itself
        // hold spaces and parentheses. In "42 (a) b) S 1" only the last ")" is the right one, and
        // two characters on is the S. Without any ")" the result is -1 + 2 = 1, which the check
        // for at least 2 rejects.
        const qsizetype at = state.lastIndexOf(')') + 2;
        // A process in state Z has ended and only waits to be collected by its parent, so it does
        // not count as running. The arguments in cmdline are separated by null characters, so the
        // text has to lie within a single argument to be found.
        if (at >= 2 && at < state.size() && state[at] != 'Z' && commandLine.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}

// Pressed a second time while an office suite works on a job's call (which would take a minute),
// the stop ends that job now: its server is ended, the job fails "stopped by the user", and the
// batch stops as after a stop, the rest not printed. Each office back-end, the spreadsheet
// application that serves the whole batch included.
TEST_F(ProgressTest, ASecondStopEndsTheJobInProgressAndItsServer)
{
    const struct {
        int suite;
        QString identifier;
        std::initializer_list<const char16_t*> lines;
    } cases[] = {
        {1, kWord, {u"   1  a.doc", u"   1  b.doc"}},
        {2, "kwps.Application", {u"   2  a.doc", u"   1  b.doc"}},
        {1, kExcel, {u"   1  a.xls", u"   1  b.xls"}},
        {2, kKet, {u"   1  a.xls", u"   1  b.xls"}},
    };
    // Print does not return before the batch ends, so the timer below can fire only where events
    // are handled inside it. The hook gives the window its turn while a server's reply is awaited.
    // It checks for null because window is empty between rounds.
    ServerProcess::SetReplyWaitHook([this] {
        if (window)
            window->KeepPaintingDuringCall();
    });
    // The hook belongs to the class, not to this test, and captures the fixture. The destructor
    // clears it also when an ASSERT leaves the test early, so no later test calls into a destroyed
    // fixture.
    struct Unhook {
        ~Unhook() { ServerProcess::SetReplyWaitHook(nullptr); }
    } unhook;
    // Connects the form's second stop to the server whose reply is being awaited. It is set before
    // the windows are built from these services.
    fx.services.endCallInProgress = [] { return ServerProcess::EndAwaited(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.toStdString());
        servers.ClearRegistry();
        servers.Register(c.identifier, {"--delay-on", "printout", "60000"});
        if (c.suite == 2 && c.identifier != kKet)
            servers.Register(kKet);  // the batch's spreadsheet application
        TfrmMain& w = Window(c.suite, c.lines);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The two presses once the suite has the print call.
        QTimer presser;
        int presses = 0;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            // Ticks before the print call is logged find no match and press nothing. The first
            // tick after it makes presses 1, the next makes it 2, and then the first condition
            // holds back further keys. The count goes up before the key is sent, so a tick that
            // arrives while the key is being handled already sees it.
            if (presses < 2 && servers.Calls(c.identifier).filter("printout", Qt::CaseInsensitive).size() == 1 &&
                ++presses > 0)
                QTest::keyClick(w.ListFiles, Qt::Key_Escape);
        });
        presser.start(20);
        Print(w);
        presser.stop();

        EXPECT_EQ(presses, 2);
        EXPECT_EQ(Outcomes(), (std::vector<JobOutcome>{JobOutcome::Failed, JobOutcome::None}));
        EXPECT_EQ(w.Jobs().Reason(0), "Stopped by the user.");
        EXPECT_EQ(w.StatusLine->text(), "Printing stopped: 0 printed, 1 not printed, 1 left (took 0 s)");
        // One open call means that a was opened and b was not.
        EXPECT_EQ(servers.Calls(c.identifier)
                      .filter(QRegularExpression("^call open", QRegularExpression::CaseInsensitiveOption))
                      .size(),
                  1)
            << "the rest of the batch was printed";
        // The path of the server's log serves as the mark by which its process is recognised among
        // all those running.
        EXPECT_FALSE(ProcessRunsWith(servers.LogPath(c.identifier))) << "the job's server still runs";
        // The job cut short did not print: it stays checked with the rest.
        EXPECT_EQ(std::vector<bool>({w.Jobs().Checked(0), w.Jobs().Checked(1)}), (std::vector<bool>{true, true}));
        delete window.data();
    }
}

// A picture job cut short prints no further copy.
TEST_F(ProgressTest, ASecondStopDuringAPictureEndsItBeforeItsNextCopy)
{
    TfrmMain& w = Window(1, {u"   3  1.jpg", u"   1  2.jpg"});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Both presses fall within the first of three copies: the first asks for a stop after the job,
    // the second cuts the job short. One copy went out, yet the job counts as failed because it is
    // not complete.
    fx.onPicture = [&](size_t n) {
        if (n == 1) {
            QTest::keyClick(w.ListFiles, Qt::Key_Escape);
            QTest::keyClick(w.ListFiles, Qt::Key_Escape);
        }
    };
    Print(w);
    EXPECT_EQ(fx.pictures.size(), 1u);
    EXPECT_EQ(Outcomes(), (std::vector<JobOutcome>{JobOutcome::Failed, JobOutcome::None}));
    EXPECT_EQ(w.Jobs().Reason(0), "Stopped by the user.");
    EXPECT_EQ(w.StatusLine->text(), "Printing stopped: 0 printed, 1 not printed, 1 left (took 0 s)");
}

// An unattended batch tells the caller 0 only when every job printed.
TEST_F(ProgressTest, AnUnattendedBatchReportsWhetherEveryJobPrinted)
{
    servers.Register(kWord, {"--fail", "open"});
    servers.Register(kKet, {"--fail", "Open"});
    docs.Write("a.jpg", "");
    // Lines that are passed over do not spoil the result, and a batch without any lines reports 0
    // as well. In the cases with status 1 one job fails, whether or not the batch goes on after
    // it.
    const struct {
        int suite;
        std::initializer_list<const char16_t*> lines;
        int status;
    } cases[] = {
        {1, {u"   1  a.jpg", u"   1  notes.pdf"}, 0}, {1, {}, 0},
        {1, {u"   1  a.jpg", u"   1  a.doc"}, 1},  // a failure the batch passes over
        {1, {u"   x  a.jpg", u"   1  a.jpg"}, 1},  // an error that ends the batch
        {2, {u"   1  a.jpg", u"   1  a.xls"}, 1},  // a failing spreadsheet ends the batch
    };
    for (const auto& c : cases) {
        fx.unattendedStatuses.clear();
        TfrmMain& w = Window(c.suite, c.lines);
        // The tag marks the batch as unattended, so it has to be set before the timer's handler
        // runs. The handler is called directly, which spares the test the wait for the timer.
        w.cmdPrint->setProperty("Tag", TfrmMain::kUnattendedTag);
        w.TimerAutoPrintTimer();
        // The comparison is with a list of exactly one entry, so a status reported twice or not at
        // all fails too. That is why the list is cleared in each round.
        EXPECT_EQ(fx.unattendedStatuses, std::vector<int>{c.status});
        delete window.data();
    }
}
