/*
 * Reads and writes the number on the first line of the setting file. Both readers go through
 * ParseSetting and so apply the same limits. With several places, the first file found decides,
 * even when its content is unusable and counts as 0. Keeping a choice writes to the temporary
 * directory and the user's copy, not to the system places.
 */
#include "model/setting_file.h"

#include "model/integer_line.h"
#include "model/text_codec.h"

#include <exception>
#include <optional>

namespace orbelin::model {

namespace {

// The head read of the file: its first line, the only one used, is a few characters long
// (UTF-16 doubles them); the rest of a file, however large, is never read.
constexpr size_t kSettingHeadBytes = 4096;

int32_t ParseSetting(const std::string& head, const std::string& ansiCharset)
{
    const std::u16string text = DecodeText(head, ansiCharset);
    const std::vector<std::u16string> lines = SplitLines(text);
    // A first line that runs past the head is longer than any valid one.
    const bool lineEnded = head.size() < kSettingHeadBytes || text.find_first_of(u"\r\n") != std::u16string::npos ||
                           text.find(u'\0') != std::u16string::npos;
    // A head shorter than 4096 bytes is the whole file, so its line needs no terminator. A full
    // head without one may have cut the number short, and the part read must not pass for the
    // value.
    if (!lineEnded)
        return 0;
    const auto value = TryParseIntegerLine(lines.empty() ? std::u16string_view() : lines.front());
    // 3 is returned as it is, 4 becomes 0 and -1 stays -1.
    return value && *value <= 3 ? *value : 0;
}

}  // namespace

int32_t ReadToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset)
{
    const std::optional<std::string> bytes = dir.ReadOwnHead(kSettingFileName, kSettingHeadBytes);
    return bytes ? ParseSetting(*bytes, ansiCharset) : 0;
}

int32_t ReadToolTypeSetting(TempDirectory& temp, SettingPlaces& places, const std::string& ansiCharset)
{
    std::vector<TempDirectory*> order{&temp};
    // Only the user's place may be null; the entries of the system list are used unchecked below.
    if (places.user)
        order.push_back(places.user.get());
    for (const auto& dir : places.system)
        order.push_back(dir.get());
    // An exception from ReadOwnHead also ends the search, without trying the later places.
    for (TempDirectory* dir : order)
        if (const std::optional<std::string> bytes = dir->ReadOwnHead(kSettingFileName, kSettingHeadBytes))
            return ParseSetting(*bytes, ansiCharset);
    return 0;
}

void WriteToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset, int32_t value)
{
    const std::string digits = std::to_string(value) + "\r\n";
    // The mark is put in front as raw bytes; only the digits and the line end go through
    // EncodeText.
    std::string bytes = IsUtf8Charset(ansiCharset) ? "\xEF\xBB\xBF" : "";
    bytes += EncodeText(std::u16string(digits.begin(), digits.end()), ansiCharset);
    dir.Replace(kSettingFileName, bytes);
}

void KeepToolTypeSetting(TempDirectory& temp, SettingPlaces& places, const std::string& ansiCharset, int32_t value)
{
    std::exception_ptr firstFailure;
    for (TempDirectory* dir : {&temp, places.user.get()}) {
        // The null test must come first, as the user's place may be missing.
        if (dir == nullptr || dir->BelongsToAnother(kSettingFileName))
            continue;
        try {
            WriteToolTypeSetting(*dir, ansiCharset, value);
        } catch (...) {
            // Only the first failure is kept, so the second place is still tried and its own
            // failure does not replace it.
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    // An exception here does not mean that nothing was written: the other place may hold the new
    // value.
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

}  // namespace orbelin::model
