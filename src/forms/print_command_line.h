#pragma once
// orbelin-print [--help] [--version] [--] [FILE...]: the files are listed as the batch when no
// hand-over is waiting; "--" ends the options, so a file may start with a dash.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <string>
#include <vector>

namespace orbelin::forms {

class PrintCommandLine {
    Q_DECLARE_TR_FUNCTIONS(PrintCommandLine)

public:
    // `arguments` as QCoreApplication gives them: the program first.
    explicit PrintCommandLine(const QStringList& arguments);
    // The arguments as main() receives them, each decoded as a file name is. A file whose bytes do
    // not come back from its decoded name is one no job line can name: it is among the
    // UnreadableFiles(), not the Files().
    PrintCommandLine(int argc, const char* const* argv);

    bool HelpAsked() const;
    bool VersionAsked() const;
    // The usage for standard output; names the program through the application object.
    QString HelpText() const;
    QString VersionText() const;
    // Every file argument, made absolute against the current directory.
    std::vector<std::u16string> Files() const;
    // The file arguments that the locale's encoding cannot decode, as far as it can, absolute.
    std::vector<std::u16string> UnreadableFiles() const;
    // The options not understood, each argument as it was given ("-platform", "--name=value"),
    // for the user to be told.
    std::vector<std::u16string> UnknownOptions() const;

private:
    std::vector<std::u16string> FileArguments(bool unreadable) const;

    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QStringList arguments_;   // as given, the program first
    QStringList unreadable_;  // decoded forms of the arguments that do not decode whole
};

}  // namespace orbelin::forms
