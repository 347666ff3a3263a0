#include "forms/batch_run.h"

#include "forms/batch_journal.h"
#include "forms/form_services.h"
#include "forms/job_failure_reason.h"
#include "forms/job_list_model.h"
#include "forms/spooled_job_watch.h"
#include "forms/widget_text.h"
#include "model/job_line.h"
#include "platform/automation/variant.h"
#include "platform/error_texts.h"
#include "platform/files/journal_file.h"
#include "platform/ui/error_report.h"

#include <QDateTime>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace orbelin::forms {

namespace {

constexpr uint32_t kPauseMs = 500;

// What the error report's box showed the user of the error that ended a batch.
QString ErrorReportText(const std::exception_ptr& thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& error) {
        return ui::FormatErrorText(ui::ErrorText(error));
    } catch (...) {
        return ui::FormatErrorText(ErrorTexts::tr("Unknown error"));
    }
}

}  // namespace

BatchRun::BatchRun(FormServices& services, JobListModel& jobs, BatchView& view)
    : services_(services),
      jobs_(jobs),
      view_(view),
      progress_(services.clock),
      followed_(
          jobs, [this](const QByteArray& line) { Journal(line); }, [this](int index) { SpooledJobLost(index); })
{}

BatchRun::~BatchRun()
{
    watch_.reset();
    followed_.RecordUnsettled();
}

void BatchRun::Run(const std::function<void()>& driver)
{
    running_ = true;
    walkCut_ = false;
    stopPending_ = false;
    jobCut_ = false;
    reached_.clear();
    walkBegun_ = false;
    walkedTo_ = 0;
    try {
        driver();
    } catch (...) {
        const QString error = ErrorReportText(std::current_exception());
        End(&error);
        throw;
    }
    End(nullptr);
}

void BatchRun::End(const QString* error)
{
    jobIndex_ = -1;
    // Stopped by the user: what is left stays checked, what printed is not (a failed job stays
    // checked too), so the next start prints exactly what did not print.
    const bool stopped = walkCut_ && stopPending_;
    if (stopped)
        for (const int index : reached_)
            if (jobs_.Outcome(index) == JobOutcome::Printed)
                jobs_.SetChecked(index, false);
    const bool confirmed = progress_.Running();
    if (confirmed) {
        if (error != nullptr && !walkBegun_)
            JournalEnd("not-started", *error, *error);
        else if (error != nullptr)
            JournalEnd("error", tr("Not reached: printing was ended by an error."), *error);
        else if (walkCut_ && closePending_)
            JournalEnd("closed", tr("Not reached: the window was closed."), {});
        else if (walkCut_)
            JournalEnd("stopped", tr("Not reached: printing was stopped."), {});
        else
            JournalEnd("finished", {}, {});
    }
    running_ = false;
    view_.BatchEnded(stopped);
    if (!confirmed)
        return;
    using End = BatchProgress::End;
    progress_.Finish(error != nullptr ? End::Error : walkCut_ ? End::Stopped : End::Finished);
    ShowProgress();
}

void BatchRun::JournalEnd(const char* how, const QString& notReachedReason, const QString& error)
{
    for (const int index : reached_)
        if (jobs_.Outcome(index) == JobOutcome::Failed)
            unprinted_.push_back(index);
    int notReached = 0;
    for (int index = walkedTo_; index < jobs_.Count(); ++index) {
        const model::JobKindRow* row = model::JobKindRowOf(jobs_.Kind(index));
        if (!jobs_.Checked(index) || row == nullptr)
            continue;
        ++notReached;
        unprinted_.push_back(index);
        const std::u16string& line = jobs_.Line(index);
        int32_t copies = 0;
        try {
            copies = model::JobCopies(line);
        } catch (...) {
            // A copies field that is no number: the line names no count.
        }
        Journal(JournalLine({.when = QDateTime::currentDateTime(),
                             .path = docPath_ + model::JobFilePart(line),
                             .kind = QString::fromLatin1(row->journalName),
                             .copies = copies,
                             .reached = false,
                             .reason = notReachedReason}));
    }
    std::sort(unprinted_.begin(), unprinted_.end());
    Journal(JournalEventLine(QDateTime::currentDateTime(), "batch-end",
                             {QString::fromLatin1(how), QString::number(progress_.Printed()),
                              QString::number(progress_.Failed()), QString::number(notReached), error}));
}

void BatchRun::Journal(const QByteArray& line) const
{
    if (!services_.journalPath.isEmpty())
        files::AppendToJournal(services_.journalPath, line);
}

void BatchRun::Begin(const std::u16string& docPath, bool unattended)
{
    docPath_ = docPath;
    unprinted_.clear();
    progress_.Begin(CountJobs(), CountChecked());
    const QString printer = services_.defaultPrinterName ? services_.defaultPrinterName() : QString();
    Journal(JournalEventLine(QDateTime::currentDateTime(), "batch-start",
                             {QString::number(progress_.Jobs()),
                              unattended ? QStringLiteral("unattended") : QStringLiteral("attended"), printer}));
    ShowProgress();
    view_.BatchBegun();
}

void BatchRun::CheckUnprinted()
{
    if (running_)
        return;
    std::vector<bool> checks(static_cast<size_t>(jobs_.Count()), false);
    for (const int index : unprinted_)
        if (index < jobs_.Count())
            checks[static_cast<size_t>(index)] = true;
    for (int index = 0; index < jobs_.Count(); ++index)
        if (jobs_.Checked(index) != checks[static_cast<size_t>(index)])
            jobs_.SetChecked(index, checks[static_cast<size_t>(index)]);
}

void BatchRun::Walk(const std::u16string& docPath, const PrintJob& print)
{
    docPath_ = docPath;
    walkBegun_ = true;
    const int count = jobs_.Count();
    for (int index = 0; index < count; ++index) {
        walkedTo_ = index;
        if (!GoesOn()) {
            const int left = CountJobs(index);
            walkCut_ = left > 0;
            progress_.Recount(left);
            break;
        }
        if (!jobs_.Checked(index))
            continue;
        const std::u16string line = jobs_.Line(index);
        const model::JobKindRow* row = model::JobKindRowOf(jobs_.Kind(index));
        const std::u16string path = docPath_ + model::JobFilePart(line);
        // Reached, but no job: the line says so quietly, and the batch counts it nowhere.
        if (row == nullptr)
            jobs_.SetOutcome(index, JobOutcome::PassedOver);
        try {
            // The copies field is read before the kind: one that is no number ends the batch
            // there, whatever the line names.
            const int32_t copies = model::JobCopies(line);
            if (row == nullptr)
                continue;  // no job, and no pause either
            progress_.Recount(CountJobs(index));
            JobStarts(index, line, copies);
            print(*row, path, copies);
        } catch (...) {
            // Cut short by the user: the job has failed, and the batch stops as after a stop.
            if (jobCut_ && jobIndex_ == index) {
                JobEnds(index);
                continue;
            }
            // Any other error ends the batch as before; the line of a job says why, also when
            // its copies field failed before the job could start.
            if (row != nullptr) {
                if (jobIndex_ != index)
                    JobStarts(index, line, 0);
                JobFails(BatchEndingReason(path, std::current_exception(), row->kind));
                JobEnds(index);
            }
            progress_.Recount(CountJobs(index + 1));
            walkedTo_ = index + 1;
            throw;
        }
        JobEnds(index);
        services_.delay(kPauseMs);
    }
    if (!walkCut_) {
        walkedTo_ = count;
        progress_.Recount(0);
    }
}

void BatchRun::ShowProgress()
{
    view_.ShowProgress(progress_.Text());
}

void BatchRun::JobStarts(int index, const std::u16string& line, int32_t copies)
{
    jobIndex_ = index;
    jobKind_ = jobs_.Kind(index);
    jobCopies_ = copies;
    jobFailed_ = false;
    jobCut_ = false;
    jobFailure_.clear();
    services_.automation.TakeNotices();  // about calls before this job
    TakeSpooledJobs();
    jobs_.SetOutcome(index, JobOutcome::Printing);
    view_.ShowJob(index);
    progress_.StartJob(ToQString(model::JobFilePart(line)), copies);
    ShowProgress();
}

QString BatchRun::StoppedByUser()
{
    return tr("Stopped by the user.");
}

void BatchRun::ThrowIfCut()
{
    if (!jobCut_)
        return;
    JobFails(StoppedByUser());
    throw std::runtime_error("stopped by the user");
}

void BatchRun::CopyStarts(int32_t copy)
{
    ThrowIfCut();
    progress_.StartCopy(copy);
    ShowProgress();
}

void BatchRun::JobFails(const QString& reason)
{
    if (jobFailed_)
        return;  // the first failure of a job is its reason
    jobFailed_ = true;
    jobFailure_ = reason;
}

bool BatchRun::PassingOverFailure(const std::u16string& path, const std::function<void()>& steps)
{
    try {
        steps();
        return true;
    } catch (...) {
        JobFails(JobFailureReason(path, std::current_exception(), jobKind_));
        return false;
    }
}

void BatchRun::JobEnds(int index)
{
    // A job that printed may lack something the suite had the user told (its pictures from the
    // network): its line and the journal say it where a failure says why.
    if (!jobFailed_) {
        QStringList notices;
        for (const std::u16string& notice : services_.automation.TakeNotices())
            notices.append(ToQString(notice));
        notices.removeDuplicates();  // one a copy
        jobFailure_ = notices.join(u' ');
    }
    const model::JobKindRow* row = model::JobKindRowOf(jobs_.Kind(index));
    const std::u16string path = docPath_ + model::JobFilePart(jobs_.Line(index));
    const std::vector<model::SpooledJob> spooled = TakeSpooledJobs();
    QStringList ids;
    for (const model::SpooledJob& job : spooled)
        ids.append(QString::number(job.id));
    Journal(JournalLine({.when = QDateTime::currentDateTime(),
                         .path = path,
                         .kind = QString::fromLatin1(row != nullptr ? row->journalName : ""),
                         .copies = jobCopies_,
                         .printed = !jobFailed_,
                         .reason = jobFailure_,
                         .spooled = ids.join(u' ')}));
    jobs_.SetOutcome(index, jobFailed_ ? JobOutcome::Failed : JobOutcome::Printed, jobFailure_);
    Follow(index, path, spooled);
    progress_.EndJob(!jobFailed_);
    reached_.push_back(index);
    jobIndex_ = -1;
    ShowProgress();
}

int BatchRun::CountJobs(int from) const
{
    int jobs = 0;
    for (int index = from; index < jobs_.Count(); ++index)
        if (jobs_.Checked(index) && jobs_.Kind(index) != model::JobKind::None)
            ++jobs;
    return jobs;
}

int BatchRun::CountChecked() const
{
    int checked = 0;
    for (int index = 0; index < jobs_.Count(); ++index)
        checked += jobs_.Checked(index) ? 1 : 0;
    return checked;
}

void BatchRun::CloseRequested()
{
    if (!running_ || closePending_)
        return;
    closePending_ = true;
    // Taken: the status line says that the window closes when the job in progress ends.
    progress_.CloseRequested();
    ShowProgress();
}

void BatchRun::StopRequested()
{
    if (!running_)
        return;
    // Asked again while a job runs: that job ends now, its office server with it.
    if (stopPending_ && jobIndex_ >= 0) {
        if (jobCut_)
            return;
        jobCut_ = true;
        // Failed only where the press cut something: the call ended here, or a copy or call
        // not made (ThrowIfCut).
        if (services_.endCallInProgress && services_.endCallInProgress())
            JobFails(StoppedByUser());
        return;
    }
    stopPending_ = true;
    progress_.StopRequested();
    ShowProgress();
}

std::vector<model::SpooledJob> BatchRun::TakeSpooledJobs()
{
    if (!services_.takeSpooledJobs)
        return {};
    return services_.takeSpooledJobs();
}

void BatchRun::Follow(int index, const std::u16string& path, const std::vector<model::SpooledJob>& spooled)
{
    if (spooled.empty() || !services_.spooledJobState)
        return;
    if (!watch_)
        watch_ = std::make_unique<SpooledJobWatch>(
            services_.spooledJobState, services_.spooledJobPollMs,
            [this](const model::SpooledJob& job, const model::SpooledJobState& state) { SpoolerAnswered(job, state); });
    followed_.Add(index, path, spooled);
    for (const model::SpooledJob& job : spooled)
        watch_->Follow(job);
}

void BatchRun::SpoolerAnswered(const model::SpooledJob& job, const model::SpooledJobState& state)
{
    followed_.Update(job, state);
    if (spoolerSettled_ && followed_.Unsettled() == 0)
        spoolerSettled_();
}

void BatchRun::SpooledJobLost(int index)
{
    // A job of the last batch (reached top to bottom, so in order): its count moves from printed
    // to failed.
    if (std::ranges::binary_search(reached_, index)) {
        progress_.PrintedJobLost();
        ShowProgress();
    }
    // While a batch runs, its end finds the line failed.
    if (running_ || std::ranges::binary_search(unprinted_, index))
        return;
    unprinted_.insert(std::ranges::upper_bound(unprinted_, index), index);
    view_.LeftUnprintedChanged();
}

void BatchRun::AwaitSpooler(int ms)
{
    if (followed_.Unsettled() == 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    spoolerSettled_ = [&loop] { loop.quit(); };
    loop.exec();
    spoolerSettled_ = nullptr;
}

}  // namespace orbelin::forms
