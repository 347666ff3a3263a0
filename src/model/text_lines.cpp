// The line rules shared by every text file of the temporary directory.
#include "model/text_codec.h"

namespace orbelin::model {

std::vector<std::u16string> SplitLines(std::u16string_view text)
{
    text = text.substr(0, text.find(u'\0'));
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
    return lines;
}

}  // namespace orbelin::model
