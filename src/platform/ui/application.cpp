#include "platform/ui/application.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include "platform/ui/error_report.h"

namespace orbelin::ui {

Application::Application(int& argc, char** argv, UiServices& ui) : QApplication(argc, argv), ui_(ui) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunReportingErrors(ui_, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void InstallFontSubstitutions()
{
    const QStringList serifFaces{QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                 QStringLiteral("Noto Serif CJK"), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), serifFaces);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), serifFaces.mid(1));
}

void InstallQtTranslations(QCoreApplication& app)
{
    const QLocale locale;
    if (locale.language() != QLocale::Chinese)
        return;
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int RunUntilDestroyed(QWidget& mainWindow)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&mainWindow, &QObject::destroyed, qApp, &QCoreApplication::quit);
    mainWindow.show();
    return QApplication::exec();
}

}  // namespace orbelin::ui
