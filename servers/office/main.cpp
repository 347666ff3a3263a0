// orbelin-office-server: an automation server over LibreOffice. One process serves one
// application object of the model its command line names, over the JSON-lines protocol on
// standard input and output (docs/automation-protocol.md).
#include "busy_watch.h"
#include "command_line.h"
#include "default_printer.h"
#include "ending_signals.h"
#include "file_name_charset.h"
#include "office_engine.h"
#include "platform/automation/localserver/wire_keys.h"
#include "presentation_model.h"
#include "process_end.h"
#include "reply_channel.h"
#include "request_input.h"
#include "request_loop.h"
#include "server_texts.h"
#include "spreadsheet_model.h"
#include "unavailable_application.h"
#include "word_model.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>
#include <iostream>
#include <memory>

namespace {

using namespace orbelin::office;
namespace wire = orbelin::automation::wire;

QString ProfileDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/orbelin/lo-profile");
}

std::shared_ptr<ApplicationObject> MakeApplication(Model model, OfficeEngine& engine, DefaultPrinter& printer)
{
    if (!engine.Installed())
        return std::make_shared<UnavailableApplication>(engine.NotInstalled());
    // WPS Spreadsheets' and Excel's members that the batch calls are one object model here.
    if (model == Model::Word)
        return std::make_shared<WordApplication>(engine, printer);
    if (model == Model::Presentation)
        return std::make_shared<PresentationApplication>(engine, printer);
    return std::make_shared<SpreadsheetApplication>(engine, printer);
}

DocumentFamily FamilyOf(Model model)
{
    switch (model) {
    case Model::Word:
        return DocumentFamily::WordProcessing;
    case Model::Presentation:
        return DocumentFamily::Presentation;
    case Model::Ket:
    case Model::Excel:
        break;
    }
    return DocumentFamily::Spreadsheet;
}

}  // namespace

int main(int argc, char** argv)
{
    // A client that stops reading must not kill the process before it has cleaned up: a write
    // to its pipe fails instead, and the server ends as when its input closes.
    std::signal(SIGPIPE, SIG_IGN);
    ChooseTextLanguage();
    UseUtf8FileNames();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const std::optional<CommandLine> commandLine = ParseCommandLine(arguments, error);
    if (!commandLine) {
        std::cerr << "orbelin-office-server: " << error.toStdString() << '\n' << UsageText().toStdString();
        return 2;
    }
    if (commandLine->helpAsked || commandLine->versionAsked) {
        std::cout << (commandLine->helpAsked ? UsageText() : VersionText()).toStdString();
        return 0;
    }

    CatchEndingSignals();
    EndWithParent();
    RequestInput input;
    ReplyChannel replies = ReplyChannel::TakeOverStandardOutput();
    {
        // Declared first, so it goes last: every document closes before LibreOffice does.
        OfficeEngine engine(commandLine->libreOfficeDirectory, ProfileDirectory());
        BusyWatch::Configure(replies.descriptor(), QFile::encodeName(engine.SessionDirectoryPath()).toStdString());
        DefaultPrinter printer;
        // A spare is started while another server prints, or as a batch is listed, so that the
        // job's server has LibreOffice ready, warmed up on the type of document the job will
        // open, when that job's requests come; they wait in the pipe meanwhile.
        const QString documentType = qEnvironmentVariable(wire::kSpareDocumentVariable);
        qunsetenv(wire::kSpareDocumentVariable);
        if (qEnvironmentVariable(wire::kSpareVariable) == QLatin1String("1")) {
            qunsetenv(wire::kSpareVariable);
            engine.Preload(FamilyOf(commandLine->model), documentType);
        }
        std::istream requests(&input);
        RequestLoop(MakeApplication(commandLine->model, engine, printer), replies).Run(requests);
    }
    EndProcess(0);
}
