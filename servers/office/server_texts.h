#pragma once
// The texts a person reads from the server: its --help and what it says of a wrong command
// line. They are Chinese, like the program's, unless the messages locale names English; the
// wire protocol's words stay English whatever the locale.
#include <QString>

namespace orbelin::office {

// Takes the language by the program's own rule (platform/ui/interface_language.h): Chinese
// unless the messages locale is chosen as English. Called once, before anything changes those
// variables.
void ChooseTextLanguage();

// `sourceText`, marked with QT_TRANSLATE_NOOP("OfficeServerCommandLine", ...), in the chosen
// language (the program's catalogue, embedded in the server too).
QString ServerText(const char* sourceText);

}  // namespace orbelin::office
