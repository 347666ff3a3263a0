// orbelin-print: prints a batch of office documents and pictures handed over by the companion
// application through the temporary directory.
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <clocale>
#include <cstdio>
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include "forms/form_services.h"
#include "forms/print_command_line.h"
#include "forms/uMain.h"
#ifdef _WIN32
#include "platform/automation/com/com_apartment.h"
#include "platform/automation/com/com_automation_factory.h"
#else
#include "platform/automation/localserver/local_server_factory.h"
#include "platform/automation/localserver/automation_registry.h"
#include "platform/automation/localserver/server_process.h"
#include "platform/files/setting_places.h"
#endif
#include "platform/printing/picture_print.h"
#ifdef _WIN32
#include "platform/printing/gdi_printer_port.h"
#else
#include "platform/printing/pdf_to_cups_printer_port.h"
#endif
#include "platform/ui/application.h"
#include "platform/ui/qt_ui_services.h"

namespace {

orbelin::forms::PrintCommandLine ProgramCommandLine(int argc, char** argv)
{
#ifdef _WIN32
    // The arguments in UTF-16, as the system keeps them: main()'s are in the ANSI code page,
    // which loses the names it cannot hold.
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return orbelin::forms::PrintCommandLine(arguments);
#else
    return orbelin::forms::PrintCommandLine(argc, argv);
#endif
}

// --help and --version answer on standard output, with no display needed.
int AnswerOnStandardOutput(int argc, char** argv, int& qtArgc, char** qtArgv)
{
    QCoreApplication core(qtArgc, qtArgv);
    orbelin::ui::InstallQtTranslations(core);
    const orbelin::forms::PrintCommandLine commandLine = ProgramCommandLine(argc, argv);
    const QString text = commandLine.HelpAsked() ? commandLine.HelpText() : commandLine.VersionText();
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The user-interface thread is a single-threaded apartment before any window exists, until
    // everything below is gone; every automation call is made on it.
    orbelin::automation::ComApartment apartment;
#else
    // Text files without a byte-order mark are read in the character set of the user's locale.
    std::setlocale(LC_ALL, "");
#endif

    // Qt is given the program's name alone: every argument is the program's own, an option or a
    // file, whatever it looks like ("-platform", "--reverse" are files or unknown options here).
    // Qt's settings come from its environment variables (QT_QPA_PLATFORM, DISPLAY...).
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const orbelin::forms::PrintCommandLine commandLine = ProgramCommandLine(argc, argv);
    if (commandLine.HelpAsked() || commandLine.VersionAsked())
        return AnswerOnStandardOutput(argc, argv, qtArgc, qtArgv);

    orbelin::ui::QtUiServices ui;
    orbelin::ui::Application app(qtArgc, qtArgv, ui);
    orbelin::ui::InstallFontSubstitutions();
    orbelin::ui::InstallWindowIcon();
    orbelin::ui::InstallQtTranslations(app);

#ifdef _WIN32
    orbelin::automation::ComAutomationFactory automation;
#else
    orbelin::automation::LocalServerFactory automation(
        orbelin::automation::AutomationRegistry(orbelin::automation::AutomationRegistry::DefaultFiles(
            QCoreApplication::applicationDirPath(), QStringLiteral(ORBELIN_INSTALLED_REGISTRY_DIR))));
#endif
    orbelin::forms::FormServices services = orbelin::forms::MakeFormServices(automation, ui);
#ifndef _WIN32
    // The setting lasts in the user's configuration directory and comes by default from the
    // installation's, beside the registry.
    services.settingPlaces = [locations = orbelin::files::SettingLocationsFromEnvironment(
                                  QCoreApplication::applicationDirPath().toStdU16String(),
                                  QStringLiteral(ORBELIN_INSTALLED_REGISTRY_DIR).toStdU16String())] {
        return orbelin::files::OpenSettingPlaces(locations);
    };
    // A listed batch's first office servers start at once and load LibreOffice meanwhile.
    services.warmServer = [&automation](const orbelin::forms::WarmServer& server) {
        automation.StartSpare(server.identifier, QString::fromStdU16String(server.documentType),
                              server.servesWholeBatch);
    };
#endif

    // The application's printer object: every picture copy goes to the default printer of the moment.
#ifdef _WIN32
    orbelin::printing::GdiPrinterPort printer;
#else
    orbelin::printing::PdfToCupsPrinterPort printer;
#endif
    services.printPicture = [&](const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm) {
        orbelin::printing::PrintPictureCopy(
            printer, [] { QCoreApplication::processEvents(); }, path, pageWidthMm, pageHeightMm);
    };

    auto* window = new orbelin::forms::TfrmMain(services);
    // Files given by a file manager ("Open with"): the batch when no hand-over is waiting.
    window->StartupFiles = commandLine.Files();
    window->StartupNotFiles = commandLine.UnknownOptions();
    window->StartupUnreadable = commandLine.UnreadableFiles();
#ifndef _WIN32
    // No office suite loaded ahead of a job outlives the window that would have used it.
    QObject::connect(window, &QObject::destroyed, &app, [&automation] { automation.EndSpares(); });
#endif
#ifndef _WIN32
    // The window paints while an office server works on a call.
    orbelin::automation::ServerProcess::SetReplyWaitHook([painted = QPointer<orbelin::forms::TfrmMain>(window)] {
        if (painted)
            painted->KeepPaintingDuringCall();
    });
#endif
    // An unattended run tells its caller whether every job printed.
    int unattendedStatus = 0;
    services.unattendedStatus = [&unattendedStatus](int status) { unattendedStatus = status; };
    const int status = orbelin::ui::RunUntilDestroyed(*window);
    return status != 0 ? status : unattendedStatus;
}
