#pragma once
// The application object: the last line of the default error report, and the set-up that
// makes the Chinese interface read right on any machine.
#include <QApplication>

#include "platform/ui/ui_services.h"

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

// Qt's own translations for a Chinese locale, so standard buttons read in Chinese.
void InstallQtTranslations(QCoreApplication& app);

}  // namespace orbelin::ui
