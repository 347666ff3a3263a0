#pragma once
// A question to the spooler that the caller waits for at most a bound: the question runs on a
// thread of its own, and a spooler that does not answer within the bound gives the answer
// Unknown while the question goes on alone. As long as such an abandoned question has not
// returned, the spooler is taken as not answering: later calls answer Unknown at once instead
// of leaving one more thread waiting on it.
#include "model/spooled_job.h"

#include <functional>

namespace orbelin::printing {

// `ask` must not throw; it may outlive the call, so it owns what it uses.
model::SpooledJobState AskSpoolerWithin(std::function<model::SpooledJobState()> ask, int boundMs);

}  // namespace orbelin::printing
