#pragma once
// Where a running batch is and how the last one went, worded for the status line below the job
// list. The elapsed time comes from the given clock, so the texts can be checked without waiting.
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>

namespace orbelin::forms {

class BatchProgress {
    Q_DECLARE_TR_FUNCTIONS(BatchProgress)

public:
    // Milliseconds from any fixed point; only differences are used.
    using Clock = std::function<int64_t()>;
    enum class End { Finished, Stopped, Error };

    explicit BatchProgress(Clock clock) : clock_(std::move(clock)) {}

    // A batch of `jobs` print jobs begins, out of `checked` checked lines (the others are of no
    // kind that prints).
    void Begin(int jobs, int checked);
    // The next job begins; `name` is what the list calls it.
    void StartJob(const QString& name, int32_t copies);
    void StartCopy(int32_t copy);
    void EndJob(bool printed);
    // Between jobs: `left` jobs are still to come, as the check marks now stand (marks changed
    // during a pause take effect), so the batch's jobs are those ended and those.
    void Recount(int left);
    // The user asked for the batch to stop after the job in progress.
    void StopRequested();
    // The user asked for the window to close after the job in progress.
    void CloseRequested();
    void Finish(End end);
    // A job counted as printed was lost in the spooler (canceled, given up): it failed.
    void PrintedJobLost();

    QString Text() const;
    bool Running() const { return running_; }
    int Jobs() const { return jobs_; }
    int Printed() const { return printed_; }
    int Failed() const { return failed_; }
    // The batch ended with every one of its jobs printed.
    bool AllPrinted() const { return !running_ && end_ == End::Finished && printed_ == jobs_; }

    // "1 min 12 s", "45 s", "1 h 2 min 3 s".
    static QString Duration(int64_t ms);

private:
    Clock clock_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
    End end_ = End::Finished;
    int jobs_ = 0;
    int checked_ = 0;
    int position_ = 0;  // the job in progress, from 1
    int printed_ = 0;
    int failed_ = 0;
    int32_t copy_ = 0;
    int32_t copies_ = 0;
    QString name_;
    int64_t started_ = 0;
    int64_t elapsed_ = 0;
};

}  // namespace orbelin::forms
