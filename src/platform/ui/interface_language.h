#pragma once
// Which language the interface speaks. The interface is Chinese; English only for a user whose
// messages locale names English, so that a clean environment (C.UTF-8, as a service or another
// program starts it) still gets the Chinese texts and Qt's Chinese buttons.
#include <string>

namespace orbelin::ui {

enum class InterfaceLanguage { Chinese, English };

// The environment variables that choose the messages' language, empty when not set.
struct MessagesEnvironment {
    std::string lcAll;
    std::string lcMessages;
    std::string lang;
    std::string language;
};

// English when the messages' language is chosen as English: LANGUAGE's first entry where the C
// library uses it (the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty is neither
// C nor POSIX), else the first of LC_ALL and LC_MESSAGES that is set and not empty, names en or
// en_*. LANG alone never does: it is the default a service or another program starts with.
InterfaceLanguage LanguageForMessagesEnvironment(const MessagesEnvironment& environment);

// The user's choice as the environment states it, on every system: on Windows too the Windows
// display language is the machine's default for everything (an English Windows in a Chinese
// office is common), not a choice of this program's language.
InterfaceLanguage UsersInterfaceLanguage();

}  // namespace orbelin::ui
