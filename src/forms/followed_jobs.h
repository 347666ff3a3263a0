#pragma once
// What the spooler made of the jobs the batches handed over. Each entry's jobs (one a copy) are
// followed until the spooler has finished with them: the entry's line says how far they got
// (sent, waiting in a paused queue, held, finished), a job the spooler canceled or gave up makes
// its entry fail, and the journal records how each job ended, or that it was still pending when
// the program ended. The answers come from a SpooledJobWatch; this part needs no thread.
#include "model/spooled_job.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace orbelin::forms {

class JobListModel;

class FollowedJobs {
    Q_DECLARE_TR_FUNCTIONS(FollowedJobs)

public:
    using Journal = std::function<void(const QByteArray& line)>;
    // An entry that printed has lost a job in the spooler, so it failed after all.
    using Lost = std::function<void(int index)>;

    FollowedJobs(JobListModel& jobs, Journal journal, Lost lost);

    // The jobs that the entry's last run handed over (the file at `path`); they replace what its
    // line said of an earlier run's jobs, which are still followed for the journal.
    void Add(int index, const std::u16string& path, const std::vector<model::SpooledJob>& jobs);
    // What the spooler says now of a job.
    void Update(const model::SpooledJob& job, const model::SpooledJobState& state);

    // Jobs the spooler has not finished with.
    int Unsettled() const;
    // The program ends: every job not settled goes into the journal as pending, with what the
    // spooler said last.
    void RecordUnsettled();

private:
    struct Job {
        model::SpooledJobState state;
        int index = 0;
        uint32_t run = 0;  // which of the entry's runs handed it over
        std::u16string path;
    };
    // An entry's latest run: its jobs and what the spooler said last of each.
    struct Run {
        uint32_t number = 0;
        std::vector<model::SpooledJob> jobs;
        std::vector<model::SpooledJobState> states;
    };
    void ShowEntry(int index, const Run& run);
    void RecordEnd(const model::SpooledJob& spooled, const Job& job, const char* keyword, const QString& detail);

    JobListModel& jobs_;
    Journal journal_;
    Lost lostHandler_;
    // Looked up by job and by entry, never searched through: a batch of thousands of pictures
    // keeps thousands of jobs here.
    std::map<model::SpooledJob, Job> unsettled_;
    std::unordered_map<int, Run> runs_;
};

}  // namespace orbelin::forms
