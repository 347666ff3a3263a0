/*
 * Keeps the counts, flags and times of one batch and turns them into a single status text. Begin
 * clears what the last batch left, StartJob, StartCopy and EndJob move the counts, and Recount
 * corrects the total between jobs. Finish fixes the elapsed time and switches Text from the
 * progress to the outcome.
 */
#include "forms/batch_progress.h"

#include "forms/printable_kinds.h"

#include <QCoreApplication>

#include <algorithm>

namespace orbelin::forms {

void BatchProgress::Begin(int jobs, int checked)
{
    checked_ = checked;
    running_ = true;
    stopRequested_ = false;
    closeRequested_ = false;
    end_ = End::Finished;
    jobs_ = jobs;
    position_ = printed_ = failed_ = 0;
    copy_ = copies_ = 0;
    name_.clear();
    started_ = clock_();
    elapsed_ = 0;
}

void BatchProgress::StartJob(const QString& name, int32_t copies)
{
    ++position_;
    name_ = name;
    copies_ = copies;
    // Copy 1 counts as begun with the job, so the text is right before StartCopy is first called.
    copy_ = copies > 0 ? 1 : 0;
}

void BatchProgress::StartCopy(int32_t copy)
{
    copy_ = copy;
}

void BatchProgress::EndJob(bool printed)
{
    ++(printed ? printed_ : failed_);
}

void BatchProgress::Recount(int left)
{
    // A job about to start belongs in `left`, being in neither count yet: 3 printed, 1 failed and
    // 2 left make 6.
    jobs_ = printed_ + failed_ + left;
}

void BatchProgress::StopRequested()
{
    // Without a running batch the request leaves the flag false.
    stopRequested_ = running_;
}

void BatchProgress::CloseRequested()
{
    closeRequested_ = running_;
}

void BatchProgress::Finish(End end)
{
    running_ = false;
    end_ = end;
    // Taken once, so a text worded again later, as after PrintedJobLost, shows the same duration.
    elapsed_ = clock_() - started_;
}

QString BatchProgress::Text() const
{
    if (running_) {
        if (position_ == 0)
            return tr("Printing starts…");
        // One pass of arg(): a file name holding "%4" stays as it is.
        const QString position = QString::number(position_), jobs = QString::number(jobs_);
        QString text = copies_ > 1 ? tr("Printing %1/%2: %3 (copy %4 of %5)")
                                         .arg(position, jobs, name_, QString::number(copy_), QString::number(copies_))
                                   : tr("Printing %1/%2: %3").arg(position, jobs, name_);
        // Closing takes precedence: with both requests made, only the closing is mentioned.
        if (closeRequested_)
            text = tr("%1 (the window closes after this job)").arg(text);
        else if (stopRequested_)
            text = tr("%1 (stops after this job)").arg(text);
        return text;
    }
    if (jobs_ == 0 && end_ == End::Finished)
        return checked_ == 0 ? tr("Printing finished: no job was checked")
                             : tr("Printing finished: none of the checked lines is of a kind "
                                  "that prints (only %1)")
                                   .arg(PrintableKinds::Endings(model::JobSource::Handover));
    const QString took = Duration(elapsed_);
    // Counts failed jobs and those never reached: of 10 jobs with 6 printed and 1 failed, 4.
    const int notPrinted = jobs_ - printed_;
    switch (end_) {
    case End::Finished:
        return tr("Printing finished: %1 printed, %2 not printed (took %3)").arg(printed_).arg(notPrinted).arg(took);
    case End::Stopped: {
        // The lines the stop left are not failures: they are still to print.
        const int left = jobs_ - printed_ - failed_;
        if (failed_ == 0)
            return tr("Printing stopped: %1 printed, %2 left (took %3)").arg(printed_).arg(left).arg(took);
        return tr("Printing stopped: %1 printed, %2 not printed, %3 left (took %4)")
            .arg(printed_)
            .arg(failed_)
            .arg(left)
            .arg(took);
    }
    case End::Error:
        break;
    }
    return tr("Printing ended by an error: %1 printed, %2 not printed (took %3)")
        .arg(printed_)
        .arg(notPrinted)
        .arg(took);
}

QString BatchProgress::Duration(int64_t ms)
{
    // A clock that went backwards gives 0 s; part seconds are dropped, so 3723999 ms reads "1 h 2
    // min 3 s".
    const int64_t seconds = std::max<int64_t>(ms, 0) / 1000;
    const qlonglong h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        return tr("%1 h %2 min %3 s").arg(h).arg(m).arg(s);
    if (m > 0)
        return tr("%1 min %2 s").arg(m).arg(s);
    return tr("%1 s").arg(s);
}

void BatchProgress::PrintedJobLost()
{
    if (printed_ == 0)
        return;
    // The job only changes sides: the sum stays, and with it the number left after a stop, while
    // AllPrinted turns false.
    --printed_;
    ++failed_;
}

}  // namespace orbelin::forms
