/*
 * Takes a batch over from a pair of text files: the para file holds the source directory and the
 * window's geometry, the data file one job per line. The loader looks for the plain pair, then the
 * SP pair, claims the first it can and passes the values to the target as it parses them. Both
 * files are deleted only after everything has been read, so an error thrown while parsing leaves
 * them in place.
 */
#include "model/handover.h"

#include "model/errors.h"
#include "model/integer_line.h"
#include "model/text_codec.h"

#include <string_view>
#include <utility>
#include <vector>

namespace orbelin::model {
namespace {

struct HandoverVariant {
    std::u16string_view paraFile;
    std::u16string_view dataFile;
    bool sp;
};

constexpr HandoverVariant kPlain{kPlainParaFileName, kPlainDataFileName, false};
constexpr HandoverVariant kSp{kSpParaFileName, kSpDataFileName, true};

// A companion that wrote a short or damaged para file has to send the batch again; its
// developers look for the index the message names, so the text keeps it.
constexpr const char* kLineMissing = ORBELIN_TRANSLATABLE(
    "Error", "The hand-over file \"%1\" is incomplete: line %2 is missing (List index out of bounds (%3)). "
             "Send this batch again from the companion application.");
constexpr const char* kLineNotInteger =
    ORBELIN_TRANSLATABLE("Error", "Line %2 of the hand-over file \"%1\" should hold a whole number, not \"%3\". "
                                  "Send this batch again from the companion application.");

class ParaLines {
public:
    ParaLines(std::string shownPath, std::vector<std::u16string> lines)
        : shownPath_(std::move(shownPath)), lines_(std::move(lines))
    {}

    const std::u16string& Text(size_t index) const
    {
        if (index >= lines_.size())
            throw ListIndexError(kLineMissing, {shownPath_, std::to_string(index + 1), std::to_string(index)});
        return lines_[index];
    }
    int32_t Integer(size_t index) const
    {
        // Goes through Text, so a missing line raises ListIndexError and only a line that exists
        // but does not parse raises ConvertError.
        const std::u16string& text = Text(index);
        if (const auto value = TryParseIntegerLine(text))
            return *value;
        throw ConvertError(kLineNotInteger, {shownPath_, std::to_string(index + 1), ToUtf8(text)});
    }

private:
    std::string shownPath_;
    std::vector<std::u16string> lines_;
};

std::vector<std::u16string> ReadLines(TempDirectory& dir, std::u16string_view name, const std::string& ansiCharset)
{
    return SplitLines(DecodeText(dir.Read(std::u16string(name)), ansiCharset));
}

// The plain variant's writer may leave the separator off; the SP writer always puts it.
std::u16string DocPathOf(std::u16string line, bool sp)
{
    if (!sp && !line.ends_with(kPathSeparator))
        line.push_back(kPathSeparator);
    return line;
}

HandoverResult LoadVariant(TempDirectory& dir, const HandoverVariant& variant, const std::string& ansiCharset,
                           HandoverTarget& target)
{
    const ParaLines para(dir.ShownPath(std::u16string(variant.paraFile)),
                         ReadLines(dir, variant.paraFile, ansiCharset));
    std::vector<std::u16string> jobs = ReadLines(dir, variant.dataFile, ansiCharset);

    target.SetDocPath(DocPathOf(para.Text(0), variant.sp));
    // The SP file has a flag at index 1, which shifts the rest: left to height are indexes 1 to 4
    // in the plain file and 2 to 5 in the SP one, followed by the page size at 6 and 7. The order
    // of these reads is the file format.
    size_t next = 1;
    std::u16string flag;
    if (variant.sp)
        flag = para.Text(next++);
    target.SetLeft(para.Integer(next++));
    target.SetTop(para.Integer(next++));
    target.SetWidth(para.Integer(next++));
    target.SetHeight(para.Integer(next++));
    if (variant.sp) {
        target.SetPageWidth(para.Integer(next++));
        target.SetPageHeight(para.Integer(next++));
    }
    // Jobs are added after the last para line has parsed, so a damaged para file adds none,
    // although the target may already hold the directory and some of the numbers.
    for (auto& job : jobs)
        target.AppendJob(std::move(job));

    // The para file goes first because its presence is what marks a pair as waiting.
    dir.Remove(std::u16string(variant.paraFile));
    dir.Remove(std::u16string(variant.dataFile));
    // Only an SP flag line of exactly "1" makes the run unattended; a plain pair never does.
    return {.loaded = true, .unattended = variant.sp && flag == u"1"};
}

}  // namespace

HandoverResult LoadHandover(TempDirectory& dir, const std::string& ansiCharset, HandoverTarget& target)
{
    for (const HandoverVariant& variant : {kPlain, kSp}) {
        if (!dir.Exists(std::u16string(variant.paraFile)))
            continue;
        // Held across reading and deleting, so that of two instances started together only one
        // takes the pair; the other finds it gone.
        const std::unique_ptr<FileClaim> claim = dir.Claim(std::u16string(variant.paraFile));
        // A pair that cannot be claimed is passed over, not treated as an error, and the next
        // variant is still tried.
        if (!claim)
            continue;
        return LoadVariant(dir, variant, ansiCharset, target);
    }
    return {};
}

}  // namespace orbelin::model
