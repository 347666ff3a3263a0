#include "forms/followed_jobs.h"

#include "forms/batch_journal.h"
#include "forms/job_list_model.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace orbelin::forms {

using Phase = model::SpooledJobState::Phase;

namespace {

// How much a phase tells the user that something needs them, highest first: an entry of several
// copies shows the one of its jobs that needs them most.
int Concern(Phase phase)
{
    switch (phase) {
    case Phase::Aborted:
    case Phase::Canceled:
        return 8;
    case Phase::Stopped:
        return 7;
    case Phase::Held:
        return 6;
    case Phase::Pending:
        return 5;
    case Phase::Printing:
        return 4;
    case Phase::Unknown:
        return 3;
    case Phase::Gone:
        return 2;
    case Phase::Completed:
        return 1;
    }
    return 0;
}

// The print system's keywords that a user meets most, worded in the catalogue; the others, and
// any spooler's own words, pass through unchanged. The Windows side's sentences are there too.
[[maybe_unused]] constexpr const char* kWordedKeywords[] = {
    QT_TRANSLATE_NOOP("SpooledJob", "printer-stopped"),
    QT_TRANSLATE_NOOP("SpooledJob", "job-hold-until-specified"),
    QT_TRANSLATE_NOOP("SpooledJob", "resources-are-not-ready"),
    QT_TRANSLATE_NOOP("SpooledJob", "job-canceled-by-user"),
    QT_TRANSLATE_NOOP("SpooledJob", "job-canceled-by-operator"),
    QT_TRANSLATE_NOOP("SpooledJob", "job-canceled-at-device"),
    QT_TRANSLATE_NOOP("SpooledJob", "aborted-by-system"),
};

QString KeywordJoiner()
{
    //: between the print system's keywords
    return QCoreApplication::translate("SpooledJob", ", ");
}

QString SpoolerWords(const std::u16string& reason)
{
    QStringList words;
    for (const QString& part : QString::fromStdU16String(reason).split(QStringLiteral(", ")))
        words.append(QCoreApplication::translate("SpooledJob", part.toUtf8().constData()));
    QString joined = words.join(KeywordJoiner());
    // A sentence's full stop would end up inside the parentheses.
    while (joined.endsWith(u'.') || joined.endsWith(u'。'))
        joined.chop(1);
    return joined;
}

// The spooler's words in parentheses after a statement, or nothing when it said none.
QString InParentheses(const QString& statement, const std::u16string& reason)
{
    if (reason.empty())
        return statement.arg(QString()).remove(QStringLiteral(" ()")).remove(QStringLiteral("（）"));
    return statement.arg(SpoolerWords(reason));
}

}  // namespace

FollowedJobs::FollowedJobs(JobListModel& jobs, Journal journal, Lost lost)
    : jobs_(jobs), journal_(std::move(journal)), lostHandler_(std::move(lost))
{}

void FollowedJobs::Add(int index, const std::u16string& path, const std::vector<model::SpooledJob>& jobs)
{
    Run& run = runs_[index];
    const uint32_t number = ++run.number;
    run.jobs = jobs;
    run.states.assign(jobs.size(), {});
    for (const model::SpooledJob& job : jobs) {
        // Windows gives a number again once its job has left the queue: the earlier job with it
        // is no longer listed.
        if (const auto earlier = unsettled_.find(job); earlier != unsettled_.end()) {
            RecordEnd(earlier->first, earlier->second, model::PhaseKeyword(Phase::Gone), {});
            unsettled_.erase(earlier);
        }
        unsettled_.emplace(job, Job{.state = {}, .index = index, .run = number, .path = path});
    }
}

void FollowedJobs::Update(const model::SpooledJob& spooled, const model::SpooledJobState& state)
{
    const auto found = unsettled_.find(spooled);
    if (found == unsettled_.end())
        return;
    Job& job = found->second;
    // A spooler that could not be asked this time says nothing new.
    if (state.phase == Phase::Unknown && job.state.phase != Phase::Unknown)
        return;
    job.state = state;
    const int index = job.index;
    const uint32_t number = job.run;
    if (state.Settled()) {
        RecordEnd(spooled, job, model::PhaseKeyword(state.phase), QString::fromStdU16String(state.reason));
        unsettled_.erase(found);
    }
    Run& run = runs_[index];
    if (run.number != number)
        return;  // an earlier run's job: the line shows the latest run's
    for (size_t i = 0; i < run.jobs.size(); ++i)
        if (run.jobs[i] == spooled)
            run.states[i] = state;
    if (state.Lost() && jobs_.Outcome(index) == JobOutcome::Printed) {
        if (lostHandler_)
            lostHandler_(index);
    }
    ShowEntry(index, run);
}

void FollowedJobs::ShowEntry(int index, const Run& run)
{
    // The job of the entry's last run that needs the user most; every job settled without loss
    // shows as finished only when all of them have.
    const model::SpooledJobState* shown = nullptr;
    for (const model::SpooledJobState& candidate : run.states)
        if (shown == nullptr || Concern(candidate.phase) > Concern(shown->phase))
            shown = &candidate;
    if (shown == nullptr)
        return;
    const model::SpooledJobState& state = *shown;
    switch (state.phase) {
    case Phase::Canceled:
        if (jobs_.Outcome(index) != JobOutcome::Failed)
            jobs_.SetOutcome(
                index, JobOutcome::Failed,
                InParentheses(tr("The print job was canceled in the printer's queue (%1)."), state.reason));
        return;
    case Phase::Aborted:
        if (jobs_.Outcome(index) != JobOutcome::Failed)
            jobs_.SetOutcome(index, JobOutcome::Failed,
                             InParentheses(tr("The print system gave up the print job (%1)."), state.reason));
        return;
    default:
        break;
    }
    // A failed entry keeps its reason: what became of its other copies is in the journal.
    if (jobs_.Outcome(index) != JobOutcome::Printed)
        return;
    switch (state.phase) {
    case Phase::Stopped:
        jobs_.SetSpoolerNote(
            index, InParentheses(tr("Sent to the printer; the printer stopped while printing it (%1)."), state.reason),
            true);
        break;
    case Phase::Held:
        jobs_.SetSpoolerNote(
            index,
            InParentheses(tr("Sent to the printer; the print job is held in the printer's queue (%1)."), state.reason),
            true);
        break;
    case Phase::Pending:
        // A queue that holds its jobs says why; a job that just waits its turn needs nobody.
        jobs_.SetSpoolerNote(
            index,
            state.reason.empty()
                ? QString()
                : InParentheses(tr("Sent to the printer; waiting in the printer's queue (%1)."), state.reason),
            !state.reason.empty());
        break;
    case Phase::Printing:
        jobs_.SetSpoolerNote(index, tr("Sent to the printer; the printer is printing it."), false);
        break;
    case Phase::Gone:
        jobs_.SetSpoolerNote(index,
                             tr("Sent to the printer; the printer's queue no longer lists the print job, so whether "
                                "it printed to the end is not known."),
                             false);
        break;
    case Phase::Completed:
        jobs_.SetSpoolerNote(index, tr("The printer has finished"), false);
        break;
    case Phase::Unknown:
    case Phase::Canceled:
    case Phase::Aborted:
        break;
    }
}

void FollowedJobs::RecordEnd(const model::SpooledJob& spooled, const Job& job, const char* keyword,
                             const QString& detail)
{
    if (!journal_)
        return;
    journal_(JournalEventLine(QDateTime::currentDateTime(), "spooler-job",
                              {QString::fromStdU16String(spooled.printer), QString::number(spooled.id),
                               QString::fromLatin1(keyword), detail, QString::fromStdU16String(job.path)}));
}

int FollowedJobs::Unsettled() const
{
    return static_cast<int>(unsettled_.size());
}

void FollowedJobs::RecordUnsettled()
{
    for (const auto& [spooled, job] : unsettled_) {
        // What the spooler said last, in its words.
        QString last = QString::fromLatin1(model::PhaseKeyword(job.state.phase));
        if (!job.state.reason.empty())
            last += QStringLiteral(" (") + QString::fromStdU16String(job.state.reason) + u')';
        RecordEnd(spooled, job, "pending", last);
    }
    unsettled_.clear();
}

}  // namespace orbelin::forms
