#pragma once
// orbelin-office-server --model word|ket|excel [--libreoffice PROGRAM_DIR]
#include <QString>
#include <QStringList>
#include <optional>

namespace orbelin::office {

enum class Model { Word, Ket, Excel };

struct CommandLine {
    Model model = Model::Word;
    // LibreOffice's "program" directory.
    QString libreOfficeDirectory = QStringLiteral("/usr/lib/libreoffice/program");
};

// Null, with `error` set, when the arguments are not understood.
std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, QString& error);

}  // namespace orbelin::office
