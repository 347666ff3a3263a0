#pragma once
// How the line of a failed job says why it failed.
#include "model/job_kinds.h"

#include <QString>

#include <exception>
#include <string>

namespace orbelin::forms {

// A missing file is named as such whatever the suite or the picture reader made of it. A reason
// that names the file or the program that failed is said alone; any other text (the suite's own
// words) follows a general sentence in parentheses, and without one (`error` null) the general
// sentence stands by itself; the job's kind words that sentence. Looked at only once a job has
// failed.
QString JobFailureReason(const std::u16string& path, const std::exception* error, model::JobKind kind);

// The same for whatever was thrown: an error that is no std::exception says nothing of its own.
QString JobFailureReason(const std::u16string& path, const std::exception_ptr& thrown, model::JobKind kind);

// An error that ended the batch during a job: an automation error is worded as above, any other
// error by its own text, and one that is no std::exception as an unknown error.
QString BatchEndingReason(const std::u16string& path, const std::exception_ptr& thrown, model::JobKind kind);

}  // namespace orbelin::forms
