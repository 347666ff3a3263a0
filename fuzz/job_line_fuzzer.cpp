// A job line as the batch driver and the copies reset read and rewrite it. The first four
// bytes are the copies count of the rewrite, the rest the line in UTF-16 code units.
#include "fuzz_support.h"
#include "model/errors.h"
#include "model/job_line.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace orbelin::fuzz {
namespace {

// Turns the conversion error into an empty optional, so that a bad copies field can be compared
// like a value.
std::optional<int32_t> CopiesOf(std::u16string_view line)
{
    try {
        return model::JobCopies(line);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

}  // namespace
}  // namespace orbelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using fuzz::Require;
    if (size < 4)
        return 0;
    int32_t copies;
    // Copied bytewise because the input pointer need not be aligned for an int32_t.
    std::memcpy(&copies, data, sizeof copies);
    const std::u16string line = fuzz::UnitsOf(data + 4, size - 4);

    const std::optional<int32_t> lineCopies = fuzz::CopiesOf(line);
    const std::u16string filePart = model::JobFilePart(line);
    Require(filePart.find(u'&') == std::u16string::npos, "the file part holds no '&'");
    // The size test comes first because compare throws when its start lies past the line's end.
    Require(line.size() <= 6 || line.compare(6, filePart.size(), filePart) == 0, "the file part starts at unit 7");
    // If units from index 6 on are "a.doc&2", the file part is "a.doc" and index 11 must hold the
    // '&'.
    Require(line.size() <= 6 + filePart.size() || line[6 + filePart.size()] == u'&', "the tail starts at an '&'");
    const model::JobKind kind = model::JobKindOf(line);

    const std::u16string rewritten = model::WithCopies(line, copies);
    // The clamp keeps substr from throwing on a line shorter than the field; the tail is then
    // empty and the check holds trivially.
    const std::u16string_view afterField = std::u16string_view(line).substr(std::min<std::size_t>(line.size(), 4));
    Require(rewritten.ends_with(afterField), "the rewrite keeps everything after the copies field");
    // These bounds are the widest counts that fit four characters; 10000 needs five and could
    // shift the file part, so it is exempt.
    if (copies >= -999 && copies <= 9999) {
        Require(fuzz::CopiesOf(rewritten) == copies, "a count of four units reads back");
        Require(model::JobFilePart(rewritten) == filePart, "a count of four units leaves the file part alone");
    }
    // From eight units on, the line's last four lie behind the copies field and so survive the
    // rewrite.
    if (line.size() >= 8)
        Require(model::JobKindOf(rewritten) == kind, "the kind stays with the line's end");
    if (lineCopies)
        Require(*lineCopies >= -999 && *lineCopies <= 9999, "four units hold no larger count");
    return 0;
}
