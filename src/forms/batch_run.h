#pragma once
// The run of one batch: walks the job list top to bottom, hands each checked job of a kind that
// prints to the window's back-ends, records what became of it (its line's mark, the journal, the
// status line) and how the batch ended, and takes the user's stop and close requests meanwhile.
// The window shows what it is told through BatchView; the walk itself needs no display.
#include "forms/batch_progress.h"
#include "forms/followed_jobs.h"
#include "model/job_kinds.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbelin::forms {

struct FormServices;
class JobListModel;
class SpooledJobWatch;

// What the window shows of a running batch.
class BatchView {
public:
    virtual ~BatchView() = default;
    // The status line's new text; painted at once, since an office suite may keep the program
    // busy for a while before events flow again.
    virtual void ShowProgress(const QString& status) = 0;
    // The line of the job that starts is brought into view.
    virtual void ShowJob(int index) = 0;
    // A batch got past its confirmation: the stop entry is offered.
    virtual void BatchBegun() = 0;
    // The batch is over (whether it began or not); `stopped` when the user's stop ended it
    // before the list's end.
    virtual void BatchEnded(bool stopped) = 0;
    // A batch's job was lost in the spooler after the batch ended: the lines left unprinted changed.
    virtual void LeftUnprintedChanged() {}
};

class BatchRun {
    Q_DECLARE_TR_FUNCTIONS(BatchRun)

public:
    // Prints one job: the job has started, `row` names its kind. Failures it passes over go
    // through JobFails; whatever it throws ends the batch (after the job's line says why).
    using PrintJob = std::function<void(const model::JobKindRow& row, const std::u16string& path, int32_t copies)>;

    BatchRun(FormServices& services, JobListModel& jobs, BatchView& view);
    // The journal records each job still in the spooler as pending.
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // Runs `driver` as one batch: the batch is running until it returns or throws, and then ends
    // as finished, stopped or ended by an error. What the driver throws goes on to the caller.
    void Run(const std::function<void()>& driver);
    // The driver got past its confirmation: counts the batch's jobs, shows that it runs and
    // writes the batch's start in the journal (the default printer, the jobs, whether anyone
    // watches: `unattended` for a hand-over's run without confirmation). Files are named from
    // `docPath`, also those of a batch whose set-up fails before the walk.
    void Begin(const std::u16string& docPath = {}, bool unattended = false);
    // Walks the list once, from top to bottom: every checked job of a kind that prints goes to
    // `print`, its outcome is recorded, and a pause follows it. Files are named from `docPath`.
    void Walk(const std::u16string& docPath, const PrintJob& print);

    // Told by the back-ends: a copy of the job in progress starts (throws when the user has cut
    // the job short), or the job failed for this reason (the first reason of a job stands).
    void CopyStarts(int32_t copy);
    void JobFails(const QString& reason);
    // Runs a back-end's steps, passing over what they throw: the job fails with its reason,
    // worded from the error for the job's kind and file. False when they failed.
    bool PassingOverFailure(const std::u16string& path, const std::function<void()>& steps);

    // The stop entry (Esc): the batch ends after the job in progress; asked again while a job
    // runs, that job ends now and fails "stopped by the user".
    void StopRequested();
    // A close asked for while the batch runs: the walk ends after the job in progress.
    void CloseRequested();
    // Whether a close was asked for during the last batch; the request is consumed.
    bool TakeCloseRequest() { return std::exchange(closePending_, false); }

    bool Running() const { return running_; }
    // The last batch left lines that failed or that it did not reach, and no batch runs.
    bool LeftUnprinted() const { return !running_ && !unprinted_.empty(); }
    // Checks exactly the lines the last batch left unprinted and unchecks the rest, so that the
    // next start prints only them. Does nothing while a batch runs.
    void CheckUnprinted();
    const BatchProgress& Progress() const { return progress_; }

    // Waits, with the events flowing, until the spooler has finished with every job the
    // batches handed over, or for `ms` at most (an unattended run before the program ends).
    void AwaitSpooler(int ms);
    // Jobs handed to the spooler that it has not finished with.
    int UnsettledSpooledJobs() const { return followed_.Unsettled(); }

    static QString StoppedByUser();

private:
    // How the batch ended; `error` is the text the user read of the error that ended it.
    void End(const QString* error);
    // The journal's lines of a confirmed batch's end: the jobs not reached, then the end itself.
    void JournalEnd(const char* how, const QString& notReachedReason, const QString& error);
    void Journal(const QByteArray& line) const;
    // The walk goes on to the next entry: no stop or close was asked for meanwhile.
    bool GoesOn() const { return !closePending_ && !stopPending_; }
    void JobStarts(int index, const std::u16string& line, int32_t copies);
    void JobEnds(int index);
    // The job in progress cut short by the user: it fails, and no further copy of it is made.
    void ThrowIfCut();
    // The checked entries of a kind that prints, from the entry `from` on.
    int CountJobs(int from = 0) const;
    // The checked entries of any kind.
    int CountChecked() const;
    void ShowProgress();
    // The entry's jobs the spooler took go to the journal's line (`ids`) and are followed.
    std::vector<model::SpooledJob> TakeSpooledJobs();
    void Follow(int index, const std::u16string& path, const std::vector<model::SpooledJob>& spooled);
    void SpoolerAnswered(const model::SpooledJob& job, const model::SpooledJobState& state);
    void SpooledJobLost(int index);

    FormServices& services_;
    JobListModel& jobs_;
    BatchView& view_;
    BatchProgress progress_;
    std::u16string docPath_;
    int jobIndex_ = -1;  // the entry in progress
    model::JobKind jobKind_ = model::JobKind::None;
    int32_t jobCopies_ = 0;
    QString jobFailure_;  // why the job in progress failed, or what it printed without
    bool jobFailed_ = false;
    bool jobCut_ = false;       // the user asked the job in progress to end now
    bool walkCut_ = false;      // the walk ended before the list's end
    bool stopPending_ = false;  // the user asked the batch to stop after the job in progress
    bool closePending_ = false;
    std::vector<int> reached_;    // the entries the batch has printed or failed
    bool walkBegun_ = false;      // the set-up before the walk succeeded
    int walkedTo_ = 0;            // the first entry the walk did not reach
    std::vector<int> unprinted_;  // the entries the last batch failed or did not reach
    bool running_ = false;
    FollowedJobs followed_;
    std::unique_ptr<SpooledJobWatch> watch_;  // started with the first job the spooler took
    std::function<void()> spoolerSettled_;    // set while AwaitSpooler waits
};

}  // namespace orbelin::forms
