/*
 * Takes job lines apart by fixed positions and rebuilds them with another copies count. Kind and
 * ending come from one shared search through kJobKinds, so for the same line and source they
 * agree. That search looks at the end of the line, while the copies field and the file part are
 * found from its start.
 */
#include "model/job_line.h"

#include "model/integer_line.h"

#include <algorithm>

namespace orbelin::model {
namespace {

constexpr size_t kCopiesFieldLength = 4;
// Zero-based, so this is unit 7: in "   2  a.doc&x" the file part starts at index 6, the '&' is at
// 11, and 11 - 6 = 5 units are taken.
constexpr size_t kFilePartStart = 6;

// Only the line's ASCII letters are folded, so the suffix must already be in upper case.
bool EndsWithIgnoringCase(std::u16string_view line, std::u16string_view upperSuffix)
{
    // Keeps the subtraction below from wrapping around on a short line.
    if (line.size() < upperSuffix.size())
        return false;
    const auto tail = line.substr(line.size() - upperSuffix.size());
    return std::equal(tail.begin(), tail.end(), upperSuffix.begin(), [](char16_t c, char16_t upper) {
        return (c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c) == upper;
    });
}

}  // namespace

int32_t JobCopies(std::u16string_view line)
{
    auto field = line.substr(0, kCopiesFieldLength);
    // A field of blanks ends up empty, which ParseIntegerLine refuses by throwing.
    while (!field.empty() && field.front() <= u' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() <= u' ')
        field.remove_suffix(1);
    return ParseIntegerLine(field);
}

std::u16string JobFilePart(std::u16string_view line)
{
    if (line.size() <= kFilePartStart)
        return {};
    // With no '&', npos is passed on as the count and takes the rest of the line.
    const size_t tail = line.find(u'&', kFilePartStart);
    return std::u16string(
        line.substr(kFilePartStart, tail == std::u16string_view::npos ? tail : tail - kFilePartStart));
}

namespace {

struct MatchedEnding {
    JobKind kind = JobKind::None;
    // Views a literal of kJobKinds, not the line, so it may outlive the line.
    std::u16string_view ending;
};

MatchedEnding MatchEnding(std::u16string_view line, JobSource source)
{
    for (const JobKindRow& row : kJobKinds) {
        // A hand-over line ending in ".pdf" therefore matches no row and is of kind None.
        if (source == JobSource::Handover && !row.handedOver)
            continue;
        // Any of the row's endings makes its kind, the rows tested in order; the ending named is
        // the longest one the line has, since a long form may end in a short one.
        MatchedEnding matched;
        for (std::u16string_view ending : row.endings)
            if (!ending.empty() && ending.size() > matched.ending.size() && EndsWithIgnoringCase(line, ending))
                matched = {row.kind, ending};
        if (matched.kind != JobKind::None)
            return matched;
    }
    return {};
}

}  // namespace

JobKind JobKindOf(std::u16string_view line, JobSource source)
{
    return MatchEnding(line, source).kind;
}

std::u16string JobEndingOf(std::u16string_view line, JobSource source)
{
    std::u16string_view matched = MatchEnding(line, source).ending;
    if (matched.starts_with(u'.'))
        matched.remove_prefix(1);
    std::u16string ending(matched);
    // The text comes from the table, in upper case however the line spelled it.
    for (char16_t& c : ending)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return ending;
}

std::u16string PadLeft(std::u16string_view text, int width)
{
    std::u16string padded;
    // The sign is tested before the cast, since a negative width would become a huge unsigned one.
    if (width > 0 && text.size() < static_cast<size_t>(width))
        padded.assign(static_cast<size_t>(width) - text.size(), u' ');
    padded.append(text);
    return padded;
}

std::u16string WithCopies(std::u16string_view line, int32_t copies)
{
    const std::string digits = std::to_string(copies);
    std::u16string rewritten =
        PadLeft(std::u16string(digits.begin(), digits.end()), static_cast<int>(kCopiesFieldLength));
    // The minimum keeps substr from throwing on a line shorter than four units; such a line
    // becomes just the new field.
    rewritten.append(line.substr(std::min(kCopiesFieldLength, line.size())));
    return rewritten;
}

}  // namespace orbelin::model
