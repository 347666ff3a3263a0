#include "forms/batch_run.h"

#include "forms/batch_journal.h"
#include "forms/form_services.h"
#include "forms/job_failure_reason.h"
#include "forms/job_list_model.h"
#include "forms/widget_text.h"
#include "model/job_line.h"
#include "platform/automation/variant.h"
#include "platform/files/journal_file.h"

#include <QDateTime>
#include <QStringList>

#include <stdexcept>

namespace orbelin::forms {

namespace {

constexpr uint32_t kPauseMs = 500;

}  // namespace

BatchRun::BatchRun(FormServices& services, JobListModel& jobs, BatchView& view)
    : services_(services), jobs_(jobs), view_(view), progress_(services.clock)
{}

void BatchRun::Run(const std::function<void()>& driver)
{
    running_ = true;
    walkCut_ = false;
    stopPending_ = false;
    jobCut_ = false;
    reached_.clear();
    try {
        driver();
    } catch (...) {
        End(true);
        throw;
    }
    End(false);
}

void BatchRun::End(bool byError)
{
    jobIndex_ = -1;
    // Stopped by the user: what is left stays checked, what was done is not, so the next start
    // prints exactly the rest.
    const bool stopped = walkCut_ && stopPending_;
    if (stopped)
        for (const int index : reached_)
            jobs_.SetChecked(index, false);
    running_ = false;
    view_.BatchEnded(stopped);
    if (!progress_.Running())
        return;  // not confirmed
    using End = BatchProgress::End;
    progress_.Finish(byError ? End::Error : walkCut_ ? End::Stopped : End::Finished);
    ShowProgress();
}

void BatchRun::Begin()
{
    progress_.Begin(CountJobs(), CountChecked());
    ShowProgress();
    view_.BatchBegun();
}

void BatchRun::Walk(const std::u16string& docPath, const PrintJob& print)
{
    docPath_ = docPath;
    const int count = jobs_.Count();
    for (int index = 0; index < count; ++index) {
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
            throw;
        }
        JobEnds(index);
        services_.delay(kPauseMs);
    }
    if (!walkCut_)
        progress_.Recount(0);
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
    if (!services_.journalPath.isEmpty()) {
        const std::u16string& line = jobs_.Line(index);
        const model::JobKindRow* row = model::JobKindRowOf(jobs_.Kind(index));
        const QString kindName = QString::fromLatin1(row != nullptr ? row->journalName : "");
        files::AppendToJournal(services_.journalPath,
                               JournalLine({QDateTime::currentDateTime(), docPath_ + model::JobFilePart(line), kindName,
                                            jobCopies_, !jobFailed_, jobFailure_}));
    }
    jobs_.SetOutcome(index, jobFailed_ ? JobOutcome::Failed : JobOutcome::Printed, jobFailure_);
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

}  // namespace orbelin::forms
