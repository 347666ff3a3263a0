// orbelin-print: prints a batch of office documents and pictures handed over by the companion
// application through the temporary directory.
#include "app/program_services.h"
#include "forms/print_command_line.h"
#include "forms/uMain.h"
#include "platform/text/system_conversion.h"
#include "platform/ui/application.h"
#include "platform/ui/interface_faces.h"
#include "platform/ui/qt_ui_services.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// --help and --version answer on standard output, with no display needed. The arguments are
// read again once the translations are in, which the texts of the answer come from.
int AnswerOnStandardOutput(int argc, char** argv, int& qtArgc, char** qtArgv)
{
    QCoreApplication core(qtArgc, qtArgv);
    orbelin::ui::InstallQtTranslations(core);
    const orbelin::forms::PrintCommandLine commandLine = orbelin::app::ProgramCommandLine(argc, argv);
    const QString text = commandLine.HelpAsked() ? commandLine.HelpText() : commandLine.VersionText();
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const orbelin::app::ProcessSetUp processSetUp;
    orbelin::text::InstallSystemConversion();

    // Qt is given the program's name alone: every argument is the program's own, an option or a
    // file, whatever it looks like ("-platform", "--reverse" are files or unknown options here).
    // Qt's settings come from its environment variables (QT_QPA_PLATFORM, DISPLAY...).
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const orbelin::forms::PrintCommandLine commandLine = orbelin::app::ProgramCommandLine(argc, argv);
    if (commandLine.HelpAsked() || commandLine.VersionAsked())
        return AnswerOnStandardOutput(argc, argv, qtArgc, qtArgv);

    orbelin::ui::QtUiServices ui;
    orbelin::ui::Application app(qtArgc, qtArgv, ui);
    orbelin::ui::InstallFontSubstitutions();
    orbelin::ui::InstallInterfaceFaces();
    orbelin::ui::InstallWindowIcon();
    orbelin::ui::InstallQtTranslations(app);

    orbelin::app::ProgramServices services(ui);
    // An unattended run tells its caller whether every job printed.
    int unattendedStatus = 0;
    services.Form().unattendedStatus = [&unattendedStatus](int status) { unattendedStatus = status; };

    auto* window = new orbelin::forms::TfrmMain(services.Form());
    // Files given by a file manager ("Open with"): the batch when no hand-over is waiting.
    window->StartupFiles = commandLine.Files();
    window->StartupNotFiles = commandLine.UnknownOptions();
    window->StartupUnreadable = commandLine.UnreadableFiles();
    services.Attach(*window);
    const int status = orbelin::ui::RunUntilDestroyed(*window);
    return status != 0 ? status : unattendedStatus;
}
