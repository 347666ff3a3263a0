#include "model/setting_file.h"

#include <vector>

#include "model/integer_line.h"
#include "model/text_codec.h"

namespace orbelin::model {

int32_t ReadToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset)
{
    if (!dir.Exists(kSettingFileName))
        return 0;
    const std::vector<std::u16string> lines = SplitLines(DecodeText(dir.Read(kSettingFileName), ansiCharset));
    const auto value = TryParseIntegerLine(lines.empty() ? std::u16string_view() : lines.front());
    return value && *value <= 3 ? *value : 0;
}

void WriteToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset, int32_t value)
{
    const std::string digits = std::to_string(value) + "\r\n";
    std::string bytes = IsUtf8Charset(ansiCharset) ? "\xEF\xBB\xBF" : "";
    bytes += EncodeText(std::u16string(digits.begin(), digits.end()), ansiCharset);
    dir.Replace(kSettingFileName, bytes);
}

}  // namespace orbelin::model
