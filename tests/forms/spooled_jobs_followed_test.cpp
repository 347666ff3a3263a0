// The jobs a batch hands to the spooler, followed until the spooler has finished with them:
// what each line says meanwhile, a job the spooler gave up failing its line, the journal's
// record of each job's end, and an unattended run's wait. The spooler is a fake the test moves;
// the real schedulers are driven in the printing and program tests.
#include "fakes/form_fixture.h"
#include "fakes/installed_translations.h"
#include "forms/batch_run.h"
#include "forms/followed_jobs.h"
#include "forms/job_list_model.h"
#include "forms/spooled_job_watch.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

using orbelin::forms::BatchRun;
using orbelin::forms::BatchView;
using orbelin::forms::FollowedJobs;
using orbelin::forms::JobListModel;
using orbelin::forms::JobOutcome;
using orbelin::forms::SpooledJobWatch;
using orbelin::model::SpooledJob;
using orbelin::model::SpooledJobState;
using Phase = SpooledJobState::Phase;

namespace {

// Only catches a hang: a busy machine may take long, never this long.
constexpr int kHangMs = 60000;

// A spooler whose answers the test sets; asked from the watch's thread.
struct FakeSpooler {
    SpooledJobState Ask(const SpooledJob& job)
    {
        const std::lock_guard lock(mutex);
        ++asked[job.id];
        const auto found = states.find(job.id);
        return found != states.end() ? found->second : SpooledJobState{Phase::Pending, {}};
    }
    void Set(int32_t id, SpooledJobState state)
    {
        const std::lock_guard lock(mutex);
        states[id] = std::move(state);
    }
    int Asked(int32_t id)
    {
        const std::lock_guard lock(mutex);
        return asked[id];
    }
    std::mutex mutex;
    std::map<int32_t, SpooledJobState> states;
    std::map<int32_t, int> asked;
};

QStringList JournalLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString Tip(const JobListModel& jobs, int index)
{
    return jobs.data(jobs.index(index), Qt::ToolTipRole).toString();
}

struct Step {
    Phase phase;
    const char16_t* reason;
};

struct LineCase {
    const char* name;
    std::vector<Step> firstCopy;   // what the spooler says of the copy's job, in turn
    std::vector<Step> secondCopy;  // empty: one copy
    JobOutcome outcome;
    const char* tip;
    QStringList journalEnds;  // "<id> <keyword> <detail>" of each spooler-job line
};

class SpooledLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SpooledLine, SaysHowFarItsJobsGot)
{
    const LineCase& c = GetParam();
    JobListModel jobs;
    jobs.AppendChecked({u"   2  a.jpg"});
    jobs.SetOutcome(0, JobOutcome::Printed);
    QStringList journal;
    std::vector<int> lost;
    FollowedJobs followed(
        jobs,
        [&](const QByteArray& line) {
            const QStringList fields = QString::fromUtf8(line).trimmed().split(u'\t');
            ASSERT_EQ(fields.value(2), "spooler-job");
            EXPECT_EQ(fields.value(3), "capture");
            EXPECT_EQ(fields.value(7), "/d/a.jpg");
            journal.append(fields.value(4) + u' ' + fields.value(5) + u' ' + fields.value(6));
        },
        [&](int index) { lost.push_back(index); });
    std::vector<SpooledJob> spooled{{u"capture", 7}};
    if (!c.secondCopy.empty())
        spooled.push_back({u"capture", 8});
    followed.Add(0, u"/d/a.jpg", spooled);
    EXPECT_EQ(Tip(jobs, 0), "Sent to the printer");

    for (const Step& step : c.firstCopy)
        followed.Update({u"capture", 7}, {step.phase, step.reason});
    for (const Step& step : c.secondCopy)
        followed.Update({u"capture", 8}, {step.phase, step.reason});
    EXPECT_EQ(jobs.Outcome(0), c.outcome);
    EXPECT_EQ(Tip(jobs, 0), c.tip);
    EXPECT_EQ(lost, c.outcome == JobOutcome::Failed ? std::vector<int>{0} : std::vector<int>{});
    followed.RecordUnsettled();
    EXPECT_EQ(journal, c.journalEnds);
    EXPECT_EQ(followed.Unsettled(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpooledLine,
    ::testing::Values(
        LineCase{"completed",
                 {{Phase::Pending, u""}, {Phase::Printing, u""}, {Phase::Completed, u""}},
                 {},
                 JobOutcome::Printed,
                 "The printer has finished",
                 {"7 completed "}},
        // A paused queue keeps its jobs pending, and says why; the program ends before it
        // resumes, so the journal writes the job down as pending.
        LineCase{"waiting_in_a_paused_queue",
                 {{Phase::Pending, u"printer-stopped"}},
                 {},
                 JobOutcome::Printed,
                 "Sent to the printer; waiting in the printer's queue (printer-stopped).",
                 {"7 pending pending (printer-stopped)"}},
        LineCase{"held",
                 {{Phase::Held, u"job-hold-until-specified"}},
                 {},
                 JobOutcome::Printed,
                 "Sent to the printer; the print job is held in the printer's queue (job-hold-until-specified).",
                 {"7 pending held (job-hold-until-specified)"}},
        // A spooler that does not answer once takes back nothing it said before.
        LineCase{"unknown_keeps_the_last_answer",
                 {{Phase::Printing, u""}, {Phase::Unknown, u""}},
                 {},
                 JobOutcome::Printed,
                 "Sent to the printer; the printer is printing it.",
                 {"7 pending printing"}},
        LineCase{"canceled",
                 {{Phase::Pending, u""}, {Phase::Canceled, u"job-canceled-by-user"}},
                 {},
                 JobOutcome::Failed,
                 "Not printed: The print job was canceled in the printer's queue (job-canceled-by-user).",
                 {"7 canceled job-canceled-by-user"}},
        // One copy given up fails the line, whatever became of the other.
        LineCase{"second_copy_aborted",
                 {{Phase::Completed, u""}},
                 {{Phase::Aborted, u""}},
                 JobOutcome::Failed,
                 "Not printed: The print system gave up the print job.",
                 {"7 completed ", "8 aborted "}},
        // Finished only when every copy is.
        LineCase{"one_copy_still_printing",
                 {{Phase::Completed, u""}},
                 {{Phase::Printing, u""}},
                 JobOutcome::Printed,
                 "Sent to the printer; the printer is printing it.",
                 {"7 completed ", "8 pending printing"}},
        LineCase{"gone_from_the_queue",
                 {{Phase::Gone, u""}},
                 {},
                 JobOutcome::Printed,
                 "Sent to the printer; the printer's queue no longer lists the print job, so whether it printed to "
                 "the end is not known.",
                 {"7 gone "}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A line printed again shows its new jobs; the earlier run's are still recorded in the journal.
TEST(SpooledLine, PrintedAgainShowsItsNewJobs)
{
    JobListModel jobs;
    jobs.AppendChecked({u"   1  a.jpg"});
    jobs.SetOutcome(0, JobOutcome::Printed);
    int journalLines = 0;
    FollowedJobs followed(jobs, [&](const QByteArray&) { ++journalLines; }, {});
    followed.Add(0, u"/d/a.jpg", {{u"capture", 1}});
    jobs.SetOutcome(0, JobOutcome::Printed);
    followed.Add(0, u"/d/a.jpg", {{u"capture", 2}});
    followed.Update({u"capture", 1}, {Phase::Aborted, u""});
    EXPECT_EQ(jobs.Outcome(0), JobOutcome::Printed);
    EXPECT_EQ(journalLines, 1);
    followed.Update({u"capture", 2}, {Phase::Completed, u""});
    EXPECT_EQ(Tip(jobs, 0), "The printer has finished");
}

// The Windows side's own words on a job are the catalogue's; the spooler's full stop goes.
TEST(SpooledLine, SaysTheSpoolersStateInChinese)
{
    const orbelin::testing::InstalledTranslations catalogue(orbelin::ui::InterfaceLanguage::Chinese);
    JobListModel jobs;
    jobs.AppendChecked({u"   1  a.jpg"});
    jobs.SetOutcome(0, JobOutcome::Printed);
    FollowedJobs followed(jobs, {}, {});
    followed.Add(0, u"/d/a.jpg", {{u"HP", 5}});
    followed.Update({u"HP", 5}, {Phase::Pending, u"The printer is paused."});
    EXPECT_EQ(Tip(jobs, 0), "已送到打印机，正在打印队列中等待（打印机已暂停）。");
    // CUPS's keywords that a user meets most are worded; the others stay as CUPS says them.
    followed.Update({u"HP", 5}, {Phase::Held, u"job-hold-until-specified, job-incoming"});
    EXPECT_EQ(Tip(jobs, 0), "已送到打印机，打印任务在打印队列中被挂起（设为暂不打印、job-incoming）。");
    followed.Update({u"HP", 5}, {Phase::Completed, u""});
    EXPECT_EQ(Tip(jobs, 0), "打印机已完成");
}

TEST(SpooledJobWatchTest, AsksUntilSettledAndTellsEachChangeOnce)
{
    FakeSpooler spooler;
    std::vector<Phase> told;
    SpooledJobWatch watch([&](const SpooledJob& job) { return spooler.Ask(job); }, 5,
                          [&](const SpooledJob& job, const SpooledJobState& state) {
                              if (job.id == 3)
                                  told.push_back(state.phase);
                          });
    watch.Follow({u"capture", 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return spooler.Asked(3) >= 3; }, kHangMs));
    spooler.Set(3, {Phase::Completed, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, kHangMs));
    const int asked = spooler.Asked(3);
    // Settled: never asked again, while another job is asked round after round.
    watch.Follow({u"capture", 4});
    ASSERT_TRUE(QTest::qWaitFor([&] { return spooler.Asked(4) >= 3; }, kHangMs));
    EXPECT_EQ(spooler.Asked(3), asked);
    EXPECT_EQ(told, (std::vector<Phase>{Phase::Pending, Phase::Completed}));
}

// A spooler that never answers holds the watching thread only: the watch ends at once.
TEST(SpooledJobWatchTest, EndsWhileTheSpoolerHangs)
{
    auto answered = std::make_shared<std::atomic<bool>>(false);
    auto asked = std::make_shared<std::atomic<bool>>(false);
    {
        SpooledJobWatch watch(
            [answered, asked](const SpooledJob&) {
                asked->store(true);
                while (!answered->load())
                    std::this_thread::yield();
                return SpooledJobState{Phase::Completed, {}};
            },
            5, [](const SpooledJob&, const SpooledJobState&) { FAIL() << "told after the end"; });
        watch.Follow({u"capture", 1});
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked->load(); }, kHangMs));
    }
    answered->store(true);
    QCoreApplication::processEvents();
}

struct QuietView : BatchView {
    void ShowProgress(const QString& status) override { last = status; }
    void ShowJob(int) override {}
    void BatchBegun() override {}
    void BatchEnded(bool) override {}
    void LeftUnprintedChanged() override { ++unprintedChanges; }
    QString last;
    int unprintedChanges = 0;
};

// A batch that printed everything, then the spooler gives one copy up: the line fails, the
// status line and the unattended count say so, and reprinting offers the line.
TEST(SpooledBatch, AJobGivenUpAfterTheBatchFailsItsLine)
{
    orbelin::testing::FormFixture fx;
    FakeSpooler spooler;
    int32_t nextId = 40;
    std::vector<SpooledJob> handedOver;
    fx.onPicture = [&](size_t) { handedOver.push_back({u"capture", ++nextId}); };
    fx.services.takeSpooledJobs = [&] { return std::exchange(handedOver, {}); };
    fx.services.spooledJobState = [&](const SpooledJob& job) { return spooler.Ask(job); };
    fx.services.spooledJobPollMs = 5;
    JobListModel jobs;
    jobs.AppendChecked({u"   2  a.jpg", u"   1  b.jpg"});
    QuietView view;
    {
        BatchRun run(fx.services, jobs, view);
        run.Run([&] {
            run.Begin(u"/d/");
            run.Walk(u"/d/", [&](const orbelin::model::JobKindRow&, const std::u16string& path, int32_t copies) {
                for (int32_t copy = 1; copy <= copies; ++copy) {
                    run.CopyStarts(copy);
                    fx.services.printPicture(path, 0, 0);
                }
            });
        });
        EXPECT_TRUE(run.Progress().AllPrinted());
        EXPECT_FALSE(run.LeftUnprinted());
        EXPECT_EQ(run.UnsettledSpooledJobs(), 3);

        spooler.Set(41, {Phase::Completed, {}});
        spooler.Set(42, {Phase::Aborted, u"aborted-by-system"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.Outcome(0) == JobOutcome::Failed; }, kHangMs));
        EXPECT_EQ(Tip(jobs, 0), "Not printed: The print system gave up the print job (aborted-by-system).");
        EXPECT_FALSE(run.Progress().AllPrinted());
        EXPECT_TRUE(view.last.startsWith("Printing finished: 1 printed, 1 not printed")) << view.last.toStdString();
        EXPECT_TRUE(run.LeftUnprinted());
        EXPECT_EQ(view.unprintedChanges, 1);
        run.CheckUnprinted();
        EXPECT_TRUE(jobs.Checked(0));
        EXPECT_FALSE(jobs.Checked(1));

        // The last job stays pending: the wait gives up at its bound, and the program's end
        // records it as pending.
        run.AwaitSpooler(50);
        EXPECT_EQ(run.UnsettledSpooledJobs(), 1);
        spooler.Set(43, {Phase::Completed, {}});
        run.AwaitSpooler(60000);
        EXPECT_EQ(run.UnsettledSpooledJobs(), 0);
        spooler.Set(43, {Phase::Pending, {}});
    }
    const QStringList lines = JournalLines(QString::fromStdU16String(fx.config.Path()) + "state/orbelin/journal.log");
    QStringList jobLines, spoolerLines;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        if (!fields.value(1).isEmpty())
            jobLines.append(fields.value(1) + u' ' + fields.value(4) + u' ' + fields.value(6));
        else if (fields.value(2) == "spooler-job")
            spoolerLines.append(fields.value(4) + u' ' + fields.value(5));
    }
    EXPECT_EQ(jobLines, (QStringList{"/d/a.jpg printed 41 42", "/d/b.jpg printed 43"}));
    spoolerLines.sort();
    EXPECT_EQ(spoolerLines, (QStringList{"41 completed", "42 aborted", "43 completed"}));
}

// The window's end writes down what the spooler had not finished.
TEST(SpooledBatch, PendingAtTheEndIsRecordedAsPending)
{
    orbelin::testing::FormFixture fx;
    FakeSpooler spooler;
    spooler.Set(9, {Phase::Held, u"job-hold-until-specified"});
    fx.onPicture = [&](size_t) {};
    bool handed = false;
    fx.services.takeSpooledJobs = [&] {
        return std::exchange(handed, false) ? std::vector<SpooledJob>{{u"capture", 9}} : std::vector<SpooledJob>{};
    };
    fx.services.spooledJobState = [&](const SpooledJob& job) { return spooler.Ask(job); };
    fx.services.spooledJobPollMs = 5;
    JobListModel jobs;
    jobs.AppendChecked({u"   1  a.jpg"});
    QuietView view;
    {
        BatchRun run(fx.services, jobs, view);
        run.Run([&] {
            run.Begin(u"/d/");
            run.Walk(u"/d/", [&](const orbelin::model::JobKindRow&, const std::u16string&, int32_t) {
                run.CopyStarts(1);
                handed = true;
            });
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !jobs.SpoolerNote(0).isEmpty(); }, kHangMs));
        EXPECT_EQ(jobs.Outcome(0), JobOutcome::Printed);
    }
    const QStringList lines = JournalLines(QString::fromStdU16String(fx.config.Path()) + "state/orbelin/journal.log");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().section(u'\t', 2),
              "spooler-job\tcapture\t9\tpending\theld (job-hold-until-specified)\t/d/a.jpg");
}

}  // namespace
