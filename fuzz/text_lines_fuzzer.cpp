// A text file of the temporary directory: the byte-order marks, every legacy charset a user's
// locale may name, and the cut into lines. The first byte picks the charset.
#include "fuzz_support.h"
#include "model/text_codec.h"
#include "platform/text/system_conversion.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace orbelin::fuzz {
namespace {

const std::string kCharsets[] = {"UTF-8",       "GB18030", "BIG5",       "SHIFT_JIS",      "EUC-KR",
                                 "ISO-2022-JP", "CP1252",  "ISO-8859-1", "no-such-charset"};

// The line rules stated another way: up to the first NUL, every break made LF, one break at
// the very end dropped, then split at each LF.
std::vector<std::u16string> LinesByRule(std::u16string_view text)
{
    text = text.substr(0, text.find(u'\0'));
    std::u16string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        joined.push_back(text[i] == u'\r' ? u'\n' : text[i]);
    }
    std::vector<std::u16string> lines;
    if (joined.empty())
        return lines;
    if (joined.back() == u'\n')
        joined.pop_back();
    std::size_t start = 0;
    for (std::size_t end; (end = joined.find(u'\n', start)) != std::u16string::npos; start = end + 1)
        lines.push_back(joined.substr(start, end - start));
    lines.push_back(joined.substr(start));
    return lines;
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
    using namespace orbelin;
    using fuzz::Require;
    if (size == 0)
        return 0;
    const std::string& charset = fuzz::kCharsets[data[0] % std::size(fuzz::kCharsets)];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::u16string text = model::DecodeText(bytes, charset);
    Require(model::SplitLines(text) == fuzz::LinesByRule(text), "lines follow the line rules");
    // Decoding leaves no lone surrogate, so UTF-8 carries the text there and back unchanged.
    Require(model::FromUtf8(model::ToUtf8(text)) == text, "decoded text survives UTF-8");

    const std::string encoded = model::EncodeText(text, charset);
    if (model::IsUtf8Charset(charset) && !text.starts_with(u'\uFEFF'))
        Require(model::DecodeText(encoded, charset) == text, "UTF-8 text reads back as written");
    return 0;
}
