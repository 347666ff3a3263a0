#pragma once
// The texts a person reads from the server: its --help and what it says of a wrong command
// line. They are Chinese, like the program's, unless the messages locale names English; the
// wire protocol's words stay English whatever the locale.
#include <QString>

namespace orbelin::office {

// Takes the language from LC_ALL, else LC_MESSAGES, else LANG: English when the first of them
// that is set names it ("en", "en_GB.UTF-8"), Chinese otherwise. Called once, before anything
// changes those variables.
void ChooseTextLanguage();

// `sourceText`, marked with QT_TRANSLATE_NOOP("OfficeServerCommandLine", ...), in the chosen
// language (the program's catalogue, embedded in the server too).
QString ServerText(const char* sourceText);

}  // namespace orbelin::office
