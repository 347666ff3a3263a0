// The hand-over load and the setting read over a directory held in memory. The input says
// which of the five files exist, which of them cannot be read, the charset, and their bytes.
// Whatever they hold, a pair is deleted only when it was loaded whole, and nothing else is.
#include "fuzz_support.h"
#include "memory_temp_directory.h"
#include "model/handover.h"
#include "model/setting_file.h"
#include "model/text_codec.h"
#include "platform/text/system_conversion.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace orbelin::fuzz {
namespace {

const std::string kCharsets[] = {"UTF-8", "GB18030", "ISO-8859-1", "no-such-charset"};
// The order is part of the input format: an entry's index is its bit in both masks, so bit 0 is
// the plain para file and bit 4 the setting file. The last entry also takes whatever input is
// left.
const std::u16string kFiles[] = {model::kPlainParaFileName, model::kPlainDataFileName, model::kSpParaFileName,
                                 model::kSpDataFileName, model::kSettingFileName};

// Counts the calls and drops their values; the settings share one counter, so a check on it tells
// how many were applied, not which.
class CountingTarget : public model::HandoverTarget {
public:
    void SetDocPath(const std::u16string&) override { ++settings; }
    void SetLeft(int32_t) override { ++settings; }
    void SetTop(int32_t) override { ++settings; }
    void SetWidth(int32_t) override { ++settings; }
    void SetHeight(int32_t) override { ++settings; }
    void SetPageWidth(int32_t) override { ++settings; }
    void SetPageHeight(int32_t) override { ++settings; }
    void AppendJob(std::u16string) override { ++jobs; }

    int settings = 0;
    std::size_t jobs = 0;
};

void CheckHandoverLoad(MemoryTempDirectory& dir, const std::string& charset)
{
    // A successful load removes its pair from dir, so the later checks need this copy for the
    // original bytes.
    const MemoryTempDirectory before = dir;
    const bool plain = dir.Exists(model::kPlainParaFileName);
    // The plain pair takes precedence: with both para files present, the SP pair must stay
    // untouched.
    const bool sp = !plain && dir.Exists(model::kSpParaFileName);
    CountingTarget target;
    try {
        const model::HandoverResult result = model::LoadHandover(dir, charset, target);
        Require(result.loaded == (plain || sp), "a pair loads when its para file exists");
        if (!result.loaded) {
            Require(target.settings == 0 && dir.removed.empty(), "without a para file nothing happens");
            return;
        }
        const std::u16string para = plain ? model::kPlainParaFileName : model::kSpParaFileName;
        const std::u16string data = plain ? model::kPlainDataFileName : model::kSpDataFileName;
        // Remove records a name only if the file was there, so equality also proves that the data
        // file existed, which the lookup in before.files below relies on.
        Require(dir.removed == std::set<std::u16string>{para, data}, "the loaded pair and only it is deleted");
        Require(target.settings == (plain ? 5 : 7), "every para line is applied");
        Require(target.jobs == model::SplitLines(model::DecodeText(before.files.at(data), charset)).size(),
                "every data line becomes a job");
        Require(!result.unattended || sp, "only the SP variant asks for unattended printing");
    } catch (const Error&) {
        // Settings are not checked here, as some may have been applied before the failure; jobs
        // may be appended only once nothing can fail any more.
        Require(dir.removed.empty(), "a failed load deletes nothing");
        Require(target.jobs == 0, "a failed load appends no job");
    }
    // Reached after a full load and after a caught failure. It walks the files still present, so
    // deleted ones are skipped, while a newly created one makes at() throw and ends the run.
    Require(std::all_of(dir.files.begin(), dir.files.end(),
                        [&](const auto& file) { return before.files.at(file.first) == file.second; }),
            "the load changes no file");
}

void CheckSettingRead(MemoryTempDirectory& dir, const std::string& charset, int32_t written)
{
    try {
        const int32_t setting = model::ReadToolTypeSetting(dir, charset);
        // Only the upper bound is checked, because negative settings are accepted.
        Require(setting <= 3, "a value above 3 reads as 0");
    } catch (const FileOpenError&) {
        // The directory's Read throws for an absent file too, so this also requires that a missing
        // setting file is handled without an error.
        Require(dir.unreadable.contains(model::kSettingFileName), "only an unreadable setting file throws");
    }
    // The mark belongs to the name and outlasts a rewrite, so the read-back below would throw if
    // it stayed.
    dir.unreadable.clear();
    model::WriteToolTypeSetting(dir, charset, written);
    // For example, 2 reads back as 2 and -5 as -5, but 7 reads back as 0.
    Require(model::ReadToolTypeSetting(dir, charset) == (written <= 3 ? written : 0), "a written setting reads back");
}

}  // namespace
}  // namespace orbelin::fuzz

// The program's text conversion, installed once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    orbelin::text::InstallSystemConversion();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace orbelin::fuzz;
    FuzzedDataProvider input(data, size);
    // The order of these reads decides which input bytes feed which choice; changing it gives
    // saved inputs another meaning.
    const auto present = input.ConsumeIntegral<uint8_t>();
    const auto unreadable = input.ConsumeIntegral<uint8_t>();
    const std::string& charset = kCharsets[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kCharsets) - 1)];
    const auto written = input.ConsumeIntegral<int32_t>();

    MemoryTempDirectory dir;
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        // The shift binds tighter than the mask: present = 3 creates the plain para and data files
        // only.
        if ((present >> i & 1) == 0)
            continue;
        dir.files[kFiles[i]] =
            i + 1 < std::size(kFiles) ? input.ConsumeRandomLengthString() : input.ConsumeRemainingBytesAsString();
        // Reached for present files only, so a name in unreadable has an entry in files at the
        // start.
        if (unreadable >> i & 1)
            dir.unreadable.insert(kFiles[i]);
    }
    // The load goes first, since the setting check clears the unreadable marks and rewrites the
    // setting file.
    CheckHandoverLoad(dir, charset);
    CheckSettingRead(dir, charset, written);
    return 0;
}
