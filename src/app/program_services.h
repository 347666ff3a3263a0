#pragma once
// What the program takes from the system it runs on. One file per system builds it whole
// (linux/, windows/; CMake picks one), so that main() is the same everywhere.
#include "forms/form_services.h"
#include "forms/print_command_line.h"

#include <memory>

namespace orbelin::automation {
class AutomationFactory;
}
namespace orbelin::forms {
class TfrmMain;
}
namespace orbelin::printing {
class PrinterPort;
}
namespace orbelin::ui {
class UiServices;
}

namespace orbelin::app {

// Made first in main(), before Qt and any window, and kept until it returns: on Windows the
// user-interface thread's single-threaded COM apartment, on Linux the locale's character set
// for text files without a byte-order mark.
class ProcessSetUp {
public:
    ProcessSetUp();
    ~ProcessSetUp();
    ProcessSetUp(const ProcessSetUp&) = delete;
    ProcessSetUp& operator=(const ProcessSetUp&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The program's own arguments, as the system keeps them (on Windows the UTF-16 command line,
// which holds names that main()'s ANSI arguments cannot).
forms::PrintCommandLine ProgramCommandLine(int argc, char** argv);

// The windows' services with the system's automation back-end, picture printer and setting
// places, complete once made (after the application object). They outlive the main window.
class ProgramServices {
public:
    explicit ProgramServices(ui::UiServices& ui);
    ~ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    forms::FormServices& Form();
    // Binds what lives with the main window (on Linux: office servers started ahead end with
    // it, and it paints while a server works on a call).
    void Attach(forms::TfrmMain& window);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Every picture copy through `printer`, to the default printer of the moment, the window's
// events handled while the copy is made.
decltype(forms::FormServices::printPicture) PictureCopiesThrough(printing::PrinterPort& printer);

// Every copy of a picture of the other common formats through `printer`, the window's events
// handled meanwhile.
decltype(forms::FormServices::printPictureFile) PictureFileCopiesThrough(printing::PrinterPort& printer);

// Every PDF copy to the default printer of the moment, the window's events handled meanwhile.
decltype(forms::FormServices::printPdf) PdfCopies();
// The default printer as the print system tells it, for the window's printer line.
decltype(forms::FormServices::defaultPrinter) DefaultPrinterQuery();
// The jobs the spooler took since the last take: those the print back-ends recorded and those
// the office servers' replies named.
decltype(forms::FormServices::takeSpooledJobs) SpooledJobsTaken(automation::AutomationFactory& automation);
// What the spooler says of a job, bounded as the printer line's question is.
decltype(forms::FormServices::spooledJobState) SpooledJobQuery();

}  // namespace orbelin::app
