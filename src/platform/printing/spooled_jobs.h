#pragma once
// The jobs this process handed to the spooler, kept until the batch takes them: a print back-end
// records each job the spooler took (its queue and number), and the batch takes them when the
// job that printed them ends, to follow them in the spooler. Safe from any thread.
#include "model/spooled_job.h"

#include <vector>

namespace orbelin::printing {

void RecordSpooledJob(model::SpooledJob job);
// The jobs recorded since the last take, oldest first.
std::vector<model::SpooledJob> TakeSpooledJobs();

}  // namespace orbelin::printing
