/*
 * One mutex guards one process-wide vector, which recording appends to and taking empties.
 */
#include "platform/printing/spooled_jobs.h"

#include <mutex>
#include <utility>

namespace orbelin::printing {
namespace {

std::mutex& Guard()
{
    // Built on first call, so static initialisation order does not matter.
    static std::mutex mutex;
    return mutex;
}

std::vector<model::SpooledJob>& Recorded()
{
    static std::vector<model::SpooledJob> jobs;
    return jobs;
}

}  // namespace

void RecordSpooledJob(model::SpooledJob job)
{
    const std::lock_guard lock(Guard());
    Recorded().push_back(std::move(job));
}

std::vector<model::SpooledJob> TakeSpooledJobs()
{
    const std::lock_guard lock(Guard());
    // Leaves an empty vector behind, so no entry is handed out twice.
    return std::exchange(Recorded(), {});
}

}  // namespace orbelin::printing
