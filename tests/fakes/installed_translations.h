#pragma once
// The program's translations for the life of the object, installed as the program installs them
// at start for the given interface language, whatever the machine's locale.
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QTranslator>

namespace orbelin::testing {

class InstalledTranslations {
public:
    explicit InstalledTranslations(ui::InterfaceLanguage language)
    {
        ui::InstallTranslations(*QCoreApplication::instance(), language);
    }
    ~InstalledTranslations()
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    InstalledTranslations(const InstalledTranslations&) = delete;
    InstalledTranslations& operator=(const InstalledTranslations&) = delete;
};

}  // namespace orbelin::testing
