// orbelin-print: prints a batch of office documents and pictures handed over by the companion
// application through the temporary directory.
#include <QDir>
#include <QFileInfo>
#include <clocale>

#include "forms/form_services.h"
#include "forms/uMain.h"
#ifdef _WIN32
#include "platform/automation/com/com_apartment.h"
#include "platform/automation/com/com_automation_factory.h"
#else
#include "platform/automation/localserver/local_server_factory.h"
#include "platform/automation/localserver/automation_registry.h"
#endif
#include "platform/printing/picture_print.h"
#ifdef _WIN32
#include "platform/printing/gdi_printer_port.h"
#else
#include "platform/printing/qt_printer_port.h"
#endif
#include "platform/ui/application.h"
#include "platform/ui/qt_ui_services.h"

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

    orbelin::ui::QtUiServices ui;
    orbelin::ui::Application app(argc, argv, ui);
    orbelin::ui::InstallFontSubstitutions();
    orbelin::ui::InstallQtTranslations(app);

#ifdef _WIN32
    orbelin::automation::ComAutomationFactory automation;
#else
    orbelin::automation::LocalServerFactory automation(
        orbelin::automation::AutomationRegistry(orbelin::automation::AutomationRegistry::DefaultFiles(
            QCoreApplication::applicationDirPath(), QStringLiteral(ORBELIN_INSTALLED_REGISTRY_DIR))));
#endif
    orbelin::forms::FormServices services = orbelin::forms::MakeFormServices(automation, ui);

    // The application's printer object: every picture copy goes to the default printer of the moment.
#ifdef _WIN32
    orbelin::printing::GdiPrinterPort printer;
#else
    orbelin::printing::QtPrinterPort printer;
#endif
    services.printPicture = [&](const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm) {
        orbelin::printing::PrintPictureCopy(
            printer, [] { QCoreApplication::processEvents(); }, path, pageWidthMm, pageHeightMm);
    };

    auto* window = new orbelin::forms::TfrmMain(services);
    // Files given by a file manager ("Open with"): the batch when no hand-over is waiting.
    QStringList files = QCoreApplication::arguments().mid(1);
    files.removeAll(QStringLiteral("--"));
    for (const QString& file : files)
        window->StartupFiles.push_back(QFileInfo(file).absoluteFilePath().toStdU16String());
#ifndef _WIN32
    // No office suite loaded ahead of a job outlives the window that would have used it.
    QObject::connect(window, &QObject::destroyed, &app, [&automation] { automation.EndSpares(); });
#endif
    return orbelin::ui::RunUntilDestroyed(*window);
}
