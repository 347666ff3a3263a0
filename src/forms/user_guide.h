#pragma once
// The user guide that F1 opens: the HTML pages installed with the program (on Linux in its
// documentation directory, /usr/share/doc/orbelin-print; on Windows in the program's folder),
// one per language, shown by the desktop's own viewer.
#include <QString>

namespace orbelin::ui {
class UiServices;
}

namespace orbelin::forms {

// The guide's file name in the interface's language. It comes from the catalogue, so that the
// guide always speaks the language the windows speak, whatever decided that language.
QString UserGuideName();

// The guide named `name` in `directory`, else the guide of the other language there; empty
// when neither is a file.
QString FindUserGuide(const QString& directory, const QString& name);

// Where the installed guides are, found from the program's own place.
QString InstalledGuideDirectory();

// F1: the guide of the interface's language in the desktop's viewer, or a box that says which
// file is missing or could not be shown.
void OpenUserGuide(ui::UiServices& ui);

}  // namespace orbelin::forms
