/*
 * Turns the server's arguments into a CommandLine or an error message, and supplies the usage and
 * version texts. ParseCommandLine walks the arguments once from left to right, looks model names
 * up through ModelNamed and stops at the first problem. Nothing is printed here and no state is
 * kept: the texts go back to the caller.
 */
#include "command_line.h"

#include "server_texts.h"

namespace orbelin::office {
namespace {

// The match is exact, case included, so "Word" gives null. The same names stand in the error and
// usage texts below and must change with them.
std::optional<Model> ModelNamed(const QString& name)
{
    if (name == QLatin1StringView("word"))
        return Model::Word;
    if (name == QLatin1StringView("ket"))
        return Model::Ket;
    if (name == QLatin1StringView("excel"))
        return Model::Excel;
    if (name == QLatin1StringView("presentation"))
        return Model::Presentation;
    return std::nullopt;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, QString& error)
{
    CommandLine line;
    bool modelGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // Help and version return before the check for a model, so neither needs --model, and
        // whatever follows them is not looked at.
        if (option == QLatin1StringView("--help") || option == QLatin1StringView("-h")) {
            line.helpAsked = true;
            return line;
        }
        if (option == QLatin1StringView("--version")) {
            line.versionAsked = true;
            return line;
        }
        // The remaining options all take a value, so a last argument without one fails here, even
        // when the option itself is unknown.
        if (i + 1 == arguments.size()) {
            error = ServerText(QT_TRANSLATE_NOOP("OfficeServerCommandLine", "%1 needs a value")).arg(option);
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: "--model --help" asks for a model
        // named "--help". When an option is repeated, the last value wins.
        const QString& value = arguments[++i];
        if (option == QLatin1StringView("--model")) {
            const std::optional<Model> model = ModelNamed(value);
            if (!model) {
                error = ServerText(QT_TRANSLATE_NOOP("OfficeServerCommandLine",
                                                     "unknown model “%1” (word, ket, excel or presentation)"))
                            .arg(value);
                return std::nullopt;
            }
            line.model = *model;
            modelGiven = true;
        } else if (option == QLatin1StringView("--libreoffice")) {
            line.libreOfficeDirectory = value;
        } else {
            error = ServerText(QT_TRANSLATE_NOOP("OfficeServerCommandLine", "unknown option “%1”")).arg(option);
            return std::nullopt;
        }
    }
    // line.model is Word by default, so only this flag tells a missing --model from "--model
    // word".
    if (!modelGiven) {
        error =
            ServerText(QT_TRANSLATE_NOOP("OfficeServerCommandLine", "--model word|ket|excel|presentation is required"));
        return std::nullopt;
    }
    return line;
}

QString UsageText()
{
    // The default directory named in this text repeats the one in CommandLine; change both
    // together.
    return ServerText(QT_TRANSLATE_NOOP(
        "OfficeServerCommandLine",
        "usage: orbelin-office-server --model word|ket|excel|presentation [--libreoffice PROGRAM_DIR]\n"
        "       orbelin-office-server --help | --version\n"
        "An automation server over LibreOffice: requests on standard input, replies on standard\n"
        "output, one JSON object per line. It is started by orbelin-print through its registry.\n"
        "  --model          the object model to serve: word (a word processor), ket (WPS-style\n"
        "                   spreadsheets), excel (Excel-style spreadsheets) or presentation\n"
        "                   (PowerPoint-style presentations)\n"
        "  --libreoffice    LibreOffice's program directory (default /usr/lib/libreoffice/program)\n"));
}

QString VersionText()
{
    // ORBELIN_VERSION has to be a string literal, because it is joined to its neighbours at
    // compile time.
    return QStringLiteral("orbelin-office-server " ORBELIN_VERSION "\n");
}

}  // namespace orbelin::office
