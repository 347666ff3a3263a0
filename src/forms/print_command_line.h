#pragma once
// orbelin-print [--help] [--version] [--] [FILE...]: the files are listed as the batch when no
// hand-over is waiting; "--" ends the options, so a file may start with a dash.
#include <QCommandLineParser>
#include <QStringList>
#include <string>
#include <vector>

namespace orbelin::forms {

class PrintCommandLine {
public:
    // `arguments` as QCoreApplication gives them: the program first.
    explicit PrintCommandLine(const QStringList& arguments);

    bool HelpAsked() const;
    bool VersionAsked() const;
    // The usage for standard output; names the program through the application object.
    QString HelpText() const;
    QString VersionText() const;
    // Every file argument, made absolute against the current directory.
    std::vector<std::u16string> Files() const;
    // The options not understood, as "-x" or "--name", for the user to be told.
    std::vector<std::u16string> UnknownOptions() const;

private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
};

}  // namespace orbelin::forms
