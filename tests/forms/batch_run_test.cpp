// The run of one batch without a window: what becomes of each line, how the batch ends, and
// what the window is told to show.
#include "forms/batch_run.h"

#include "fakes/form_fixture.h"
#include "forms/job_list_model.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using orbelin::forms::BatchRun;
using orbelin::forms::BatchView;
using orbelin::forms::JobListModel;
using orbelin::forms::JobOutcome;
using orbelin::model::JobKindRow;
using orbelin::testing::FormFixture;

namespace {

// Stands in for the window and keeps every call in order, so a test can read during a job what the
// user would see at that moment, as well as the whole sequence afterwards.
struct RecordingView : BatchView {
    void ShowProgress(const QString& status) override { statuses.append(status); }
    void ShowJob(int index) override { shown.push_back(index); }
    void BatchBegun() override { events.append("begun"); }
    // The flag is what separates a batch cut short by a stop from the other endings: one that
    // threw, or was never confirmed, is plain "ended".
    void BatchEnded(bool stopped) override { events.append(stopped ? "ended, stopped" : "ended"); }

    QStringList statuses;
    std::vector<int> shown;
    QStringList events;
};

// What the back-end does with the n-th job.
enum class Job { Prints, StopAsked, Throws };

// One batch and what must be left of it. The outcomes and check marks have an entry for each of
// the four lines, while jobs has one only for each line whose job is started, so three jobs can go
// with four outcomes.
struct Case {
    const char* name;
    // False makes the driver return before Begin, as when the user declines to print.
    bool confirmed;
    std::vector<Job> jobs;
    QStringList events;
    std::vector<JobOutcome> outcomes;
    std::vector<bool> checked;
    const char* status;  // how the last status line begins; null: none shown
    bool throws;
};

class BatchRunEnds : public ::testing::TestWithParam<Case> {};

// Runs the four-line list with a scripted back-end, then compares the calls to the view, the
// outcome and check mark of each line, and the last status line with the case.
TEST_P(BatchRunEnds, AsTheWalkWent)
{
    const Case& c = GetParam();
    FormFixture fx;
    JobListModel jobs;
    // The text file sits between pictures so that the walk has to get past a line it cannot print
    // and still reach those behind it.
    jobs.AppendChecked({u"   1  a.jpg", u"   1  notes.txt", u"   2  b.jpg", u"   1  c.jpg"});
    RecordingView view;
    BatchRun run(fx.services, jobs, view);

    size_t started = 0;
    // Run calls this and wraps it: the end is reported to the view whether the driver walks the
    // list, returns early or throws.
    const auto driver = [&] {
        if (!c.confirmed)
            return;
        run.Begin();
        run.Walk(u"/batch/", [&](const JobKindRow&, const std::u16string& path, int32_t) {
            EXPECT_EQ(path.substr(0, 7), u"/batch/");
            EXPECT_TRUE(run.Running());
            // Takes the next scripted job. A job too many makes at() throw std::out_of_range, and
            // a job too few shows in the comparison of started with the script's length below.
            const Job job = c.jobs.at(started++);
            // A stop asked during a job does not undo that job: the callback still returns
            // normally, so the line counts as printed and the stop takes effect only before the
            // next one.
            if (job == Job::StopAsked)
                run.StopRequested();
            if (job == Job::Throws)
                throw std::runtime_error("the suite went away");
        });
    };
    // Run must pass the driver's exception on to its caller, after it has marked the line as
    // failed and shown the closing status.
    if (c.throws)
        EXPECT_THROW(run.Run(driver), std::runtime_error);
    else
        run.Run(driver);

    // Holds after a throw too; a batch still marked as running would outlive its own end.
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(started, c.jobs.size());
    EXPECT_EQ(view.events, c.events);
    std::vector<JobOutcome> outcomes;
    std::vector<bool> checked;
    for (int index = 0; index < jobs.Count(); ++index) {
        outcomes.push_back(jobs.Outcome(index));
        checked.push_back(jobs.Checked(index));
        // A line of no kind that prints was reached, quietly: no job, no reason.
        if (jobs.Outcome(index) == JobOutcome::PassedOver) {
            EXPECT_EQ(jobs.data(jobs.index(index), Qt::ToolTipRole).toString(), "Not a kind that prints");
        }
    }
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(checked, c.checked);
    // Only the beginning is compared, because the full line goes on, for instance with the time
    // taken. An unconfirmed batch must show no status at all.
    if (c.status == nullptr)
        EXPECT_TRUE(view.statuses.isEmpty());
    else
        EXPECT_TRUE(!view.statuses.isEmpty() && view.statuses.last().startsWith(c.status))
            << view.statuses.join(u'|').toStdString();
}

using enum Job;
constexpr auto None = JobOutcome::None, Printed = JobOutcome::Printed, Failed = JobOutcome::Failed,
               PassedOver = JobOutcome::PassedOver;

// Outcomes read in list order: a.jpg, notes.txt, b.jpg, c.jpg. When the first job asks for a stop,
// notes.txt is None and not PassedOver, since the walk never got to it. When the second job
// throws, that job is b.jpg: it is Failed, c.jpg stays None, and a.jpg keeps its check mark
// although it printed, because only a stop unchecks what is done. A stop asked in the last job
// leaves nothing to cut short, so the batch ends as finished.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRunEnds,
    ::testing::Values(
        Case{"everything_printed",
             true,
             {Prints, Prints, Prints},
             {"begun", "ended"},
             {Printed, PassedOver, Printed, Printed},
             {true, true, true, true},
             "Printing finished: 3 printed, 0 not printed",
             false},
        // What was done is unchecked and the rest stays checked: the next start prints the rest.
        Case{"stopped_after_the_first",
             true,
             {StopAsked},
             {"begun", "ended, stopped"},
             {Printed, None, None, None},
             {false, true, true, true},
             "Printing stopped: 1 printed",
             false},
        Case{"stop_asked_at_the_last",
             true,
             {Prints, Prints, StopAsked},
             {"begun", "ended"},
             {Printed, PassedOver, Printed, Printed},
             {true, true, true, true},
             "Printing finished",
             false},
        Case{"ended_by_an_error",
             true,
             {Prints, Throws},
             {"begun", "ended"},
             {Printed, PassedOver, Failed, None},
             {true, true, true, true},
             "Printing ended by an error",
             true},
        Case{
            "not_confirmed", false, {}, {"ended"}, {None, None, None, None}, {true, true, true, true}, nullptr, false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// Check marks changed while a job prints take effect (the walk reads them as it goes), and the
// status line counts the jobs the batch really prints.
TEST(BatchRunCounts, TheJobsAsTheChecksStandWhenTheWalkReachesThem)
{
    // In the first case two of three lines are checked, so a.jpg is 1/2; its job then checks c.jpg
    // and b.jpg becomes 2/3. In the second all three are checked, a.jpg is 1/3, and unchecking
    // c.jpg makes b.jpg 2/2, the last.
    const struct {
        const char* name;
        std::vector<bool> checked;
        int changed;  // the line whose check mark the first job turns over
        QStringList statuses;
    } cases[] = {
        {"checked_during_the_batch",
         {true, true, false},
         2,
         {"Printing 1/2: a.jpg", "Printing 2/3: b.jpg", "Printing 3/3: c.jpg",
          "Printing finished: 3 printed, 0 not printed (took 0 s)"}},
        {"unchecked_during_the_batch",
         {true, true, true},
         2,
         {"Printing 1/3: a.jpg", "Printing 2/2: b.jpg", "Printing finished: 2 printed, 0 not printed (took 0 s)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture fx;
        JobListModel jobs;
        jobs.AppendChecked({u"   1  a.jpg", u"   1  b.jpg", u"   1  c.jpg"});
        // AppendChecked leaves every line checked, so the case's own marks are set before the
        // batch begins.
        for (int index = 0; index < jobs.Count(); ++index)
            jobs.SetChecked(index, c.checked[static_cast<size_t>(index)]);
        RecordingView view;
        BatchRun run(fx.services, jobs, view);
        QStringList seen;
        run.Run([&] {
            run.Begin();
            run.Walk(u"/batch/", [&](const JobKindRow&, const std::u16string& path, int32_t) {
                // Read inside the job, so the status naming a file has to be shown before that
                // file's job starts, with the total as it stands then.
                seen << view.statuses.last();
                // Only the first job turns the mark over; repeating it in a later job would turn
                // it back.
                if (path == u"/batch/a.jpg")
                    jobs.SetChecked(c.changed, !jobs.Checked(c.changed));
            });
        });
        seen << view.statuses.last();
        EXPECT_EQ(seen.join(u'|').toStdString(), c.statuses.join(u'|').toStdString());
        // The total has to follow the changed marks here as well: a count kept from the start
        // would be 2 or 3 against 3 or 2 printed.
        EXPECT_TRUE(run.Progress().AllPrinted());
    }
}

}  // namespace

namespace {

// The journal's lines without their time, each as its fields joined by "|".
QStringList JournalWithoutTimes(const QString& path)
{
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // Splitting leaves an empty piece after the final newline, which is skipped. Section 1 onwards
    // drops the time in front. Batch lines have an empty second field, so they come out with a
    // leading "|", as in "|batch-start|3|attended|capture".
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QString::fromUtf8(line).section(u'\t', 1).replace(u'\t', u'|');
    return lines;
}

// What the back-end does with the n-th job, for the journal and the reprint.
enum class Turn { Prints, Fails, FailsAndStopAsked, StopAsked, CloseAsked, Throws };

// One batch told twice: by its journal, and by the check marks before and after the reprint
// command.
struct Story {
    const char* name;
    bool setUpFails;  // the driver throws after Begin, before the walk (a suite that refused)
    std::vector<Turn> turns;
    QStringList journal;
    std::vector<bool> checkedAfter;      // the check marks as the batch left them
    std::vector<bool> checkedToReprint;  // after the command that checks what did not print
};

class BatchRunStory : public ::testing::TestWithParam<Story> {};

// Each batch's start, end and every job it held: printed, failed or not reached; and the
// command that checks exactly the lines that did not print.
TEST_P(BatchRunStory, IsInTheJournalAndTheLinesLeftCanBeChecked)
{
    const Story& c = GetParam();
    FormFixture fx;
    fx.services.defaultPrinterName = [] { return QStringLiteral("capture"); };
    JobListModel jobs;
    jobs.AppendChecked({u"   1  a.jpg", u"   1  notes.txt", u"   2  b.jpg", u"   1  c.jpg"});
    RecordingView view;
    BatchRun run(fx.services, jobs, view);
    size_t turn = 0;
    const auto driver = [&] {
        // The directory lets the journal name each job in full even if Walk is never called. The
        // flag does double duty: as Begin's second argument it turns "attended" into "unattended"
        // in the start line.
        run.Begin(u"/batch/", c.setUpFails);
        if (c.setUpFails)
            throw std::runtime_error("WPS Spreadsheets did not start");
        run.Walk(u"/batch/", [&](const JobKindRow&, const std::u16string&, int32_t) {
            // A turn too many throws std::out_of_range, which the catch of std::runtime_error
            // below does not swallow, so the test fails.
            switch (c.turns.at(turn++)) {
            case Turn::Prints:
                break;
            case Turn::FailsAndStopAsked:
                run.StopRequested();
                [[fallthrough]];
            case Turn::Fails:
                // Reports the failure without throwing, so the walk goes on to the next line,
                // unlike Throws, which ends the batch.
                run.JobFails("out of paper");
                break;
            case Turn::StopAsked:
                run.StopRequested();
                break;
            case Turn::CloseAsked:
                // Ends the walk as a stop does, but the journal says "closed" and the printed
                // lines keep their check marks.
                run.CloseRequested();
                break;
            case Turn::Throws:
                throw std::runtime_error("the suite went away");
            }
        });
    };
    // The exception of a failed set-up or a lost suite comes out of Run; it is dropped here
    // because the journal shows how the batch ended.
    try {
        run.Run(driver);
    } catch (const std::runtime_error&) {
    }

    EXPECT_EQ(JournalWithoutTimes(fx.services.journalPath).join(u'\n').toStdString(),
              c.journal.join(u'\n').toStdString());
    const auto checks = [&] {
        std::vector<bool> marks;
        for (int index = 0; index < jobs.Count(); ++index)
            marks.push_back(jobs.Checked(index));
        return marks;
    };
    EXPECT_EQ(checks(), c.checkedAfter);
    // Something is left exactly when the command would check at least one line. This is asked, and
    // the marks compared, before CheckUnprinted changes them.
    const bool left = std::find(c.checkedToReprint.begin(), c.checkedToReprint.end(), true) != c.checkedToReprint.end();
    EXPECT_EQ(run.LeftUnprinted(), left);
    run.CheckUnprinted();
    EXPECT_EQ(checks(), c.checkedToReprint);
}

// The start line counts 3 jobs because notes.txt is no job: it has no journal line and is never
// checked for a reprint. The end line gives printed, failed and not reached, which add up to that
// 3, as in 1|1|1 when b.jpg throws after a.jpg printed. The number in a job's line is the one in
// front of its name in the list, 2 for b.jpg.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchRunStory,
    ::testing::Values(
        Story{"finished_with_a_failure",
              false,
              {Turn::Prints, Turn::Fails, Turn::Prints},
              {"|batch-start|3|attended|capture", "/batch/a.jpg|picture|1|printed|",
               "/batch/b.jpg|picture|2|failed|out of paper", "/batch/c.jpg|picture|1|printed|",
               "|batch-end|finished|2|1|0|"},
              {true, true, true, true},
              {false, false, true, false}},
        Story{"everything_printed",
              false,
              {Turn::Prints, Turn::Prints, Turn::Prints},
              {"|batch-start|3|attended|capture", "/batch/a.jpg|picture|1|printed|", "/batch/b.jpg|picture|2|printed|",
               "/batch/c.jpg|picture|1|printed|", "|batch-end|finished|3|0|0|"},
              {true, true, true, true},
              {false, false, false, false}},
        // A failed line stays checked after a stop: only what printed is unchecked.
        Story{"stopped_after_a_failure",
              false,
              {Turn::FailsAndStopAsked},
              {"|batch-start|3|attended|capture", "/batch/a.jpg|picture|1|failed|out of paper",
               "/batch/b.jpg|picture|2|not-reached|Not reached: printing was stopped.",
               "/batch/c.jpg|picture|1|not-reached|Not reached: printing was stopped.", "|batch-end|stopped|0|1|2|"},
              {true, true, true, true},
              {true, false, true, true}},
        Story{"stopped_after_a_print",
              false,
              {Turn::StopAsked},
              {"|batch-start|3|attended|capture", "/batch/a.jpg|picture|1|printed|",
               "/batch/b.jpg|picture|2|not-reached|Not reached: printing was stopped.",
               "/batch/c.jpg|picture|1|not-reached|Not reached: printing was stopped.", "|batch-end|stopped|1|0|2|"},
              {false, true, true, true},
              {false, false, true, true}},
        Story{"closed",
              false,
              {Turn::Prints, Turn::CloseAsked},
              {"|batch-start|3|attended|capture", "/batch/a.jpg|picture|1|printed|", "/batch/b.jpg|picture|2|printed|",
               "/batch/c.jpg|picture|1|not-reached|Not reached: the window was closed.", "|batch-end|closed|2|0|1|"},
              {true, true, true, true},
              {false, false, false, true}},
        Story{"ended_by_an_error",
              false,
              {Turn::Prints, Turn::Throws},
              {"|batch-start|3|attended|capture", "/batch/a.jpg|picture|1|printed|",
               "/batch/b.jpg|picture|2|failed|the suite went away",
               "/batch/c.jpg|picture|1|not-reached|Not reached: printing was ended by an error.",
               "|batch-end|error|1|1|1|the suite went away."},
              {true, true, true, true},
              {false, false, true, true}},
        // The set-up failed: every job the batch held is recorded with the reason the user read.
        Story{"never_started",
              true,
              {},
              {"|batch-start|3|unattended|capture",
               "/batch/a.jpg|picture|1|not-reached|WPS Spreadsheets did not start.",
               "/batch/b.jpg|picture|2|not-reached|WPS Spreadsheets did not start.",
               "/batch/c.jpg|picture|1|not-reached|WPS Spreadsheets did not start.",
               "|batch-end|not-started|0|0|3|WPS Spreadsheets did not start."},
              {true, true, true, true},
              {true, false, true, true}}),
    [](const ::testing::TestParamInfo<Story>& param) { return std::string(param.param.name); });

}  // namespace
