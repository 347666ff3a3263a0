/*
 * Fills numbered placeholders in a text, scanning the text once and leaving inserted arguments
 * unscanned.
 */
#include "model/errors.h"

namespace orbelin {

std::string FilledText(const std::string& text, const std::vector<std::string>& arguments)
{
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // With two arguments, "%3" fails the size test and is copied literally, while "%12" is
        // read as "%1" followed by "2".
        if (text[i] == '%' && next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < arguments.size()) {
            filled += arguments[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

}  // namespace orbelin
