#pragma once
// orbelin-office-server --model word|ket|excel|presentation [--libreoffice PROGRAM_DIR]
#include <QString>
#include <QStringList>

#include <optional>

namespace orbelin::office {

enum class Model { Word, Ket, Excel, Presentation };

struct CommandLine {
    // --help or --version: answered on standard output, nothing else is done.
    bool helpAsked = false;
    bool versionAsked = false;
    Model model = Model::Word;
    // LibreOffice's "program" directory.
    QString libreOfficeDirectory = QStringLiteral("/usr/lib/libreoffice/program");
};

// Null, with `error` set, when the arguments are not understood.
std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, QString& error);

// The usage, for --help and after an error; the version line, for --version.
QString UsageText();
QString VersionText();

}  // namespace orbelin::office
