// The program on Windows: the office suites through COM on the user-interface thread's
// apartment, pictures through GDI to the default printer, PDF files through the application
// registered to print them, the setting in the user's temporary directory alone (private and
// lasting there).
#include "app/program_services.h"

#include "platform/automation/com/com_apartment.h"
#include "platform/automation/com/com_automation_factory.h"
#include "platform/printing/default_printer_name_win.h"
#include "platform/printing/gdi_printer_port.h"

#include <QStringList>

#include <windows.h>

#include <shellapi.h>

namespace orbelin::app {

struct ProcessSetUp::State {
    automation::ComApartment apartment;
};

ProcessSetUp::ProcessSetUp() : state_(std::make_unique<State>()) {}

ProcessSetUp::~ProcessSetUp() = default;

forms::PrintCommandLine ProgramCommandLine(int, char**)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments << QString::fromWCharArray(words[i]);
    LocalFree(words);
    return forms::PrintCommandLine(arguments);
}

struct ProgramServices::Parts {
    explicit Parts(ui::UiServices& ui) : form(forms::MakeFormServices(automation, ui))
    {
        form.printPicture = PictureCopiesThrough(printer);
        form.printPictureFile = PictureFileCopiesThrough(printer);
        form.printPdf = PdfCopies();
        form.defaultPrinterName = [] { return QString::fromStdWString(printing::DefaultPrinterName()); };
        form.defaultPrinter = DefaultPrinterQuery();
        form.takeSpooledJobs = SpooledJobsTaken(automation);
        form.spooledJobState = SpooledJobQuery();
    }

    automation::ComAutomationFactory automation;
    printing::GdiPrinterPort printer;
    forms::FormServices form;
};

ProgramServices::ProgramServices(ui::UiServices& ui) : parts_(std::make_unique<Parts>(ui)) {}

ProgramServices::~ProgramServices() = default;

forms::FormServices& ProgramServices::Form()
{
    return parts_->form;
}

void ProgramServices::Attach(forms::TfrmMain&) {}

}  // namespace orbelin::app
