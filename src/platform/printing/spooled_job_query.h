#pragma once
// Asks the spooler what became of a job it took. Safe from any thread; each call holds its own
// connection and gives up after `boundMs` of silence (the answer is then Unknown), so a spooler
// that does not answer makes the call end, never hang.
#include "model/spooled_job.h"

namespace orbelin::printing {

model::SpooledJobState QuerySpooledJob(const model::SpooledJob& job, int boundMs);

}  // namespace orbelin::printing
