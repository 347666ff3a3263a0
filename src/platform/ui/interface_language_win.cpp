// The user's interface language on Windows: the language of the user's Windows interface, as
// Settings > Time & language sets it (not the regional format).
#include "platform/ui/interface_language.h"

#include <windows.h>

namespace orbelin::ui {

InterfaceLanguage UsersInterfaceLanguage()
{
    return LanguageForUserInterfaceLanguage(GetUserDefaultUILanguage());
}

}  // namespace orbelin::ui
