#include "platform/ui/application.h"

#include "platform/ui/error_report.h"

#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <utility>

namespace orbelin::ui {

Application::Application(int& argc, char** argv, UiServices& ui) : QApplication(argc, argv), ui_(ui) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so Qt sees the event as unhandled.
    bool handled = false;
    RunReportingErrors(ui_, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void InstallFontSubstitutions()
{
    const QStringList serifFaces{QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                 QStringLiteral("Noto Serif CJK"), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), serifFaces);
    // mid(1) drops SimSun, which would otherwise be listed as its own substitute.
    QFont::insertSubstitutions(QStringLiteral("SimSun"), serifFaces.mid(1));
}

void InstallWindowIcon()
{
    // The SVG where Qt draws SVG (Linux), rendered sizes where it cannot (the Windows build).
    QIcon icon;
    for (QDirIterator file(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        icon.addFile(file.next());
    QApplication::setWindowIcon(icon);
}

void InstallTranslations(QCoreApplication& app, InterfaceLanguage language)
{
    if (language != InterfaceLanguage::Chinese)
        return;
    // Loaded by their Chinese names, not by QLocale(): under C.UTF-8 the locale names no
    // language, and the interface is Chinese all the same. Qt's own texts (the standard buttons)
    // where Qt's translations are installed (Linux: qt6-translations-l10n, which the package
    // depends on) or beside the program (Windows: translations\ under the prefix that its qt.conf
    // names); Qt's catalogue is GPL-licensed, so it is shipped beside the program, never linked
    // into it. The program's own catalogue is embedded.
    const std::pair<QString, QString> catalogues[] = {
        {QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
        {QStringLiteral("orbelin_zh_CN"), QStringLiteral(":/i18n")},
    };
    QString loaded;
    for (const auto& [name, directory] : catalogues) {
        if (name == loaded)
            continue;
        auto* translator = new QTranslator(&app);
        if (translator->load(name, directory)) {
            QCoreApplication::installTranslator(translator);
            loaded = name;
        } else {
            delete translator;
        }
    }
}

void InstallQtTranslations(QCoreApplication& app)
{
    InstallTranslations(app, UsersInterfaceLanguage());
}

int RunUntilDestroyed(QWidget& mainWindow)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&mainWindow, &QObject::destroyed, qApp, &QCoreApplication::quit);
    mainWindow.show();
    return QApplication::exec();
}

}  // namespace orbelin::ui
