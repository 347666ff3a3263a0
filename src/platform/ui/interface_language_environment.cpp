// The user's interface language, from the messages locale's environment variables (the same
// on Windows, where a companion application or Wine passes them on).
#include "platform/ui/interface_language.h"

#include <cstdlib>

namespace orbelin::ui {

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

InterfaceLanguage UsersInterfaceLanguage()
{
    return LanguageForMessagesEnvironment(
        {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"), Variable("LANGUAGE")});
}

}  // namespace orbelin::ui
