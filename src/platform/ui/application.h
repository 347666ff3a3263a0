#pragma once
// The application object: the last line of the default error report, and the set-up that
// makes the Chinese interface read right on any machine.
#include "platform/ui/interface_language.h"
#include "platform/ui/ui_services.h"

#include <QApplication>

namespace orbelin::ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv, UiServices& ui);
    // Catches what a handler let through, so that no exception crosses Qt's event loop.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    UiServices& ui_;
};

// "宋体" and "SimSun" fall back to a CJK serif face where they are not installed.
void InstallFontSubstitutions();

// The program's icon on every window, as the desktop entry shows it.
void InstallWindowIcon();

// Qt's own translations and the program's for the Chinese interface, so that the standard
// buttons and the program's own texts read in Chinese; none for English, whose texts are the
// sources.
void InstallTranslations(QCoreApplication& app, InterfaceLanguage language);

// The translations for the user's interface language (UsersInterfaceLanguage()): Chinese under
// any locale that does not name English.
void InstallQtTranslations(QCoreApplication& app);

// Shows the main window and runs the event loop until that window is destroyed. Nothing else
// ends it: a message box closed while the main window is hidden (unattended printing) is the
// last visible window, and ending the loop then would make every later box vanish unseen.
int RunUntilDestroyed(QWidget& mainWindow);

}  // namespace orbelin::ui
