// The run of one batch without a window: what becomes of each line, how the batch ends, and
// what the window is told to show.
#include "forms/batch_run.h"

#include "fakes/form_fixture.h"
#include "forms/job_list_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

using orbelin::forms::BatchRun;
using orbelin::forms::BatchView;
using orbelin::forms::JobListModel;
using orbelin::forms::JobOutcome;
using orbelin::model::JobKindRow;
using orbelin::testing::FormFixture;

namespace {

struct RecordingView : BatchView {
    void ShowProgress(const QString& status) override { statuses.append(status); }
    void ShowJob(int index) override { shown.push_back(index); }
    void BatchBegun() override { events.append("begun"); }
    void BatchEnded(bool stopped) override { events.append(stopped ? "ended, stopped" : "ended"); }

    QStringList statuses;
    std::vector<int> shown;
    QStringList events;
};

// What the back-end does with the n-th job.
enum class Job { Prints, StopAsked, Throws };

struct Case {
    const char* name;
    bool confirmed;
    std::vector<Job> jobs;
    QStringList events;
    std::vector<JobOutcome> outcomes;
    std::vector<bool> checked;
    const char* status;  // how the last status line begins; null: none shown
    bool throws;
};

class BatchRunEnds : public ::testing::TestWithParam<Case> {};

TEST_P(BatchRunEnds, AsTheWalkWent)
{
    const Case& c = GetParam();
    FormFixture fx;
    JobListModel jobs;
    jobs.AppendChecked({u"   1  a.jpg", u"   1  notes.txt", u"   2  b.jpg", u"   1  c.jpg"});
    RecordingView view;
    BatchRun run(fx.services, jobs, view);

    size_t started = 0;
    const auto driver = [&] {
        if (!c.confirmed)
            return;
        run.Begin();
        run.Walk(u"/batch/", [&](const JobKindRow&, const std::u16string& path, int32_t) {
            EXPECT_EQ(path.substr(0, 7), u"/batch/");
            EXPECT_TRUE(run.Running());
            const Job job = c.jobs.at(started++);
            if (job == Job::StopAsked)
                run.StopRequested();
            if (job == Job::Throws)
                throw std::runtime_error("the suite went away");
        });
    };
    if (c.throws)
        EXPECT_THROW(run.Run(driver), std::runtime_error);
    else
        run.Run(driver);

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
    if (c.status == nullptr)
        EXPECT_TRUE(view.statuses.isEmpty());
    else
        EXPECT_TRUE(!view.statuses.isEmpty() && view.statuses.last().startsWith(c.status))
            << view.statuses.join(u'|').toStdString();
}

using enum Job;
constexpr auto None = JobOutcome::None, Printed = JobOutcome::Printed, Failed = JobOutcome::Failed,
               PassedOver = JobOutcome::PassedOver;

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
        for (int index = 0; index < jobs.Count(); ++index)
            jobs.SetChecked(index, c.checked[static_cast<size_t>(index)]);
        RecordingView view;
        BatchRun run(fx.services, jobs, view);
        QStringList seen;
        run.Run([&] {
            run.Begin();
            run.Walk(u"/batch/", [&](const JobKindRow&, const std::u16string& path, int32_t) {
                seen << view.statuses.last();
                if (path == u"/batch/a.jpg")
                    jobs.SetChecked(c.changed, !jobs.Checked(c.changed));
            });
        });
        seen << view.statuses.last();
        EXPECT_EQ(seen.join(u'|').toStdString(), c.statuses.join(u'|').toStdString());
        EXPECT_TRUE(run.Progress().AllPrinted());
    }
}

}  // namespace
