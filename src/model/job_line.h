#pragma once
// A job line: copies field (units 1-4), two separator units, the file part from unit 7 up to the
// first '&' at or after it, and an optional tail. Positions count UTF-16 units.
#include "model/job_kinds.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbelin::model {

// The first four units, stripped of units <= 32 at both ends, as an integer line (throws
// ConvertError quoting the stripped field).
int32_t JobCopies(std::u16string_view line);

// The document's name relative to the source directory; empty when the line has fewer than 7 units.
std::u16string JobFilePart(std::u16string_view line);

// Decided by the end of the whole line, tail included, not by the file part. A hand-over line
// names only the kinds a hand-over may name; a line of a file given directly may name any.
JobKind JobKindOf(std::u16string_view line, JobSource source = JobSource::Handover);

// The ending of the line's kind that the line has, the longest where several fit, in lower case
// and without a dot ("docx" for "a.DocX", "et" for "a.ET"); empty when the line is of no kind.
std::u16string JobEndingOf(std::u16string_view line, JobSource source = JobSource::Handover);

// Blanks in front until `text` is `width` units long; a longer text comes back whole.
std::u16string PadLeft(std::u16string_view text, int width);

// The line with its copies field replaced by `copies` right-aligned in four units (more digits
// are written whole); the separator and everything after it stay.
std::u16string WithCopies(std::u16string_view line, int32_t copies);

}  // namespace orbelin::model
