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

const char* FollowedJobs::PhaseKeyword(Phase phase)
{
    switch (phase) {
    case Phase::Unknown:
        return "unknown";
    case Phase::Pending:
        return "pending";
    case Phase::Held:
        return "held";
    case Phase::Printing:
        return "printing";
    case Phase::Stopped:
        return "stopped";
    case Phase::Canceled:
        return "canceled";
    case Phase::Aborted:
        return "aborted";
    case Phase::Completed:
        return "completed";
    case Phase::Gone:
        return "gone";
    }
    return "unknown";
}

uint32_t& FollowedJobs::RunOf(int index)
{
    if (static_cast<size_t>(index) >= runs_.size())
        runs_.resize(static_cast<size_t>(index) + 1, 0);
    return runs_[static_cast<size_t>(index)];
}

void FollowedJobs::Add(int index, const std::u16string& path, const std::vector<model::SpooledJob>& jobs)
{
    const uint32_t run = ++RunOf(index);
    // The earlier runs' settled jobs are in the journal and no longer shown.
    std::erase_if(followed_, [&](const Job& job) { return job.index == index && job.recorded; });
    for (const model::SpooledJob& job : jobs)
        followed_.push_back({.job = job, .state = {}, .index = index, .run = run, .path = path});
}

void FollowedJobs::Update(const model::SpooledJob& spooled, const model::SpooledJobState& state)
{
    // Windows gives a number again once its job has left the queue: the job not yet settled
    // is the one meant.
    const auto found =
        std::ranges::find_if(followed_, [&](const Job& job) { return job.job == spooled && !job.recorded; });
    if (found == followed_.end())
        return;
    // A spooler that could not be asked this time says nothing new.
    if (state.phase == Phase::Unknown && found->state.phase != Phase::Unknown)
        return;
    found->state = state;
    const int index = found->index;
    const bool shown = found->run == RunOf(index);
    if (state.Settled())
        RecordEnd(*found, PhaseKeyword(state.phase), QString::fromStdU16String(state.reason));
    if (!shown)
        return;
    if (state.Lost() && jobs_.Outcome(index) == JobOutcome::Printed) {
        ++lost_;
        if (lostHandler_)
            lostHandler_(index);
    }
    ShowEntry(index);
}

void FollowedJobs::ShowEntry(int index)
{
    // The job of the entry's last run that needs the user most; every job settled without loss
    // shows as finished only when all of them have.
    const Job* shown = nullptr;
    for (const Job& job : followed_)
        if (job.index == index && job.run == RunOf(index) &&
            (shown == nullptr || Concern(job.state.phase) > Concern(shown->state.phase)))
            shown = &job;
    if (shown == nullptr)
        return;
    const model::SpooledJobState& state = shown->state;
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

void FollowedJobs::RecordEnd(Job& job, const char* keyword, const QString& detail)
{
    job.recorded = true;
    if (!journal_)
        return;
    journal_(JournalEventLine(QDateTime::currentDateTime(), "spooler-job",
                              {QString::fromStdU16String(job.job.printer), QString::number(job.job.id),
                               QString::fromLatin1(keyword), detail, QString::fromStdU16String(job.path)}));
}

int FollowedJobs::Unsettled() const
{
    return static_cast<int>(std::ranges::count_if(followed_, [](const Job& job) { return !job.recorded; }));
}

void FollowedJobs::RecordUnsettled()
{
    for (Job& job : followed_) {
        if (job.recorded)
            continue;
        // What the spooler said last, in its words.
        QString last = QString::fromLatin1(PhaseKeyword(job.state.phase));
        if (!job.state.reason.empty())
            last += QStringLiteral(" (") + QString::fromStdU16String(job.state.reason) + u')';
        RecordEnd(job, "pending", last);
    }
}

}  // namespace orbelin::forms
