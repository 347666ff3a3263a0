// The program on Linux: our own automation servers found through the registry files, pictures
// as one-page PDFs handed to CUPS, PDF files checked and handed to CUPS as they are, the setting
// kept in the user's configuration directory too.
#include "app/program_services.h"

#include "forms/uMain.h"
#include "platform/automation/localserver/automation_registry.h"
#include "platform/automation/localserver/local_server_factory.h"
#include "platform/automation/localserver/server_process.h"
#include "platform/files/setting_places.h"
#include "platform/printing/cups_submit.h"
#include "platform/printing/pdf_to_cups_printer_port.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <clocale>

namespace orbelin::app {

struct ProcessSetUp::State {};

ProcessSetUp::ProcessSetUp()
{
    std::setlocale(LC_ALL, "");
}

ProcessSetUp::~ProcessSetUp() = default;

forms::PrintCommandLine ProgramCommandLine(int argc, char** argv)
{
    return forms::PrintCommandLine(argc, argv);
}

namespace {

// Where the build's or the installation's registry and setting defaults are: beside the program,
// and the installed directory relative to it.
QString ProgramDir()
{
    return QCoreApplication::applicationDirPath();
}
const QString kInstalledRegistryDir = QStringLiteral(ORBELIN_INSTALLED_REGISTRY_DIR);

}  // namespace

struct ProgramServices::Parts {
    explicit Parts(ui::UiServices& ui)
        : automation(automation::AutomationRegistry(
              automation::AutomationRegistry::DefaultFiles(ProgramDir(), kInstalledRegistryDir))),
          form(forms::MakeFormServices(automation, ui))
    {
        // The setting lasts in the user's configuration directory and comes by default from the
        // installation's, beside the registry.
        form.settingPlaces = [locations = files::SettingLocationsFromEnvironment(
                                  ProgramDir().toStdU16String(), kInstalledRegistryDir.toStdU16String())] {
            return files::OpenSettingPlaces(locations);
        };
        // A listed batch's first office servers start at once and load LibreOffice meanwhile.
        form.warmServer = [this](const forms::WarmServer& server) {
            automation.StartSpare(server.identifier, QString::fromStdU16String(server.documentType),
                                  server.servesWholeBatch);
        };
        form.printPicture = PictureCopiesThrough(printer);
        form.printPictureFile = PictureFileCopiesThrough(printer);
        form.printPdf = PdfCopies();
        form.defaultPrinterName = [] { return printing::DefaultDestinationName(); };
        form.defaultPrinter = DefaultPrinterQuery();
        form.takeSpooledJobs = SpooledJobsTaken(automation);
        form.spooledJobState = SpooledJobQuery();
        form.endCallInProgress = [] { return automation::ServerProcess::EndAwaited(); };
    }

    automation::LocalServerFactory automation;
    printing::PdfToCupsPrinterPort printer;
    forms::FormServices form;
};

ProgramServices::ProgramServices(ui::UiServices& ui) : parts_(std::make_unique<Parts>(ui)) {}

ProgramServices::~ProgramServices()
{
    automation::ServerProcess::SetReplyWaitHook({});
}

forms::FormServices& ProgramServices::Form()
{
    return parts_->form;
}

void ProgramServices::Attach(forms::TfrmMain& window)
{
    // No office suite loaded ahead of a job outlives the window that would have used it.
    QObject::connect(&window, &QObject::destroyed, QCoreApplication::instance(),
                     [parts = parts_.get()] { parts->automation.EndSpares(); });
    // The window paints while an office server works on a call.
    automation::ServerProcess::SetReplyWaitHook([painted = QPointer<forms::TfrmMain>(&window)] {
        if (painted)
            painted->KeepPaintingDuringCall();
    });
}

}  // namespace orbelin::app
