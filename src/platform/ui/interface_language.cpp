#include "platform/ui/interface_language.h"

#include <initializer_list>
#include <string_view>

namespace orbelin::ui {

namespace {

// "en", "en_GB", "en_US.UTF-8", "en@quot": the language part before territory, code set and
// modifier.
bool NamesEnglish(std::string_view locale)
{
    return locale.substr(0, locale.find_first_of("_.@")) == "en";
}

bool IsCLocale(std::string_view locale)
{
    return locale == "C" || locale == "POSIX";
}

// LANGUAGE is a colon-separated list; the C library skips empty entries.
std::string_view FirstEntry(std::string_view list)
{
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty())
            return entry;
        if (colon == std::string_view::npos)
            break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

InterfaceLanguage LanguageForMessagesEnvironment(const MessagesEnvironment& environment)
{
    const auto firstSet = [](std::initializer_list<const std::string*> variables) {
        for (const std::string* variable : variables)
            if (!variable->empty())
                return std::string_view(*variable);
        return std::string_view();
    };
    // The locale the C library takes the messages from; LANGUAGE goes before it, unless that
    // locale is C or POSIX (unset is C too).
    const std::string_view locale = firstSet({&environment.lcAll, &environment.lcMessages, &environment.lang});
    if (!locale.empty() && !IsCLocale(locale))
        if (const std::string_view first = FirstEntry(environment.language); !first.empty())
            return NamesEnglish(first) ? InterfaceLanguage::English : InterfaceLanguage::Chinese;
    // LANG alone is the machine's or the starting program's default for everything (en_US.UTF-8
    // in many a clean environment), not a choice of the messages' language.
    const std::string_view chosen = firstSet({&environment.lcAll, &environment.lcMessages});
    return NamesEnglish(chosen) ? InterfaceLanguage::English : InterfaceLanguage::Chinese;
}

}  // namespace orbelin::ui
