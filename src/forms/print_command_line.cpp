#include "forms/print_command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace orbelin::forms {
namespace {

QStringList Decoded(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

}  // namespace

PrintCommandLine::PrintCommandLine(const QStringList& arguments)
    : help_(QStringList{QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help and exit.")),
      version_(QStringList{QStringLiteral("v"), QStringLiteral("version")}, tr("Show the version and exit."))
{
    parser_.setApplicationDescription(
        tr("Prints a batch of office documents and JPEG pictures on the default printer.\n"
           "The companion application hands the batch over in the temporary "
           "directory;\nwithout a hand-over, the files given on the command line are listed."));
    parser_.addOption(help_);
    parser_.addOption(version_);
    // The argument's name and its syntax are words the user reads, as the parser's own are.
    parser_.addPositionalArgument(tr("files"),
                                  tr("Documents and pictures to list. After \"--\" every "
                                     "argument is a file, even one that starts with a dash."),
                                  tr("[--] [files...]"));
    // "-name" is one unknown option, not a run of one-letter ones.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Unknown options are reported with the files that cannot be listed, not here.
    parser_.parse(arguments);
    arguments_ = arguments;
}

PrintCommandLine::PrintCommandLine(int argc, const char* const* argv) : PrintCommandLine(Decoded(argc, argv))
{
    // Starts at 1 because argv[0] is the program. Options are checked too, without effect, since
    // FileArguments looks at positional arguments alone.
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        // Under UTF-8, a lone byte FF decodes to U+FFFD, which encodes as EF BF BD: the bytes
        // differ, so the name could not lead back to the file.
        if (QFile::encodeName(QFile::decodeName(bytes)) != bytes)
            unreadable_ << QFile::decodeName(bytes);
    }
}

bool PrintCommandLine::HelpAsked() const
{
    return parser_.isSet(help_);
}

bool PrintCommandLine::VersionAsked() const
{
    return parser_.isSet(version_);
}

QString PrintCommandLine::HelpText() const
{
    return parser_.helpText();
}

QString PrintCommandLine::VersionText() const
{
    return QStringLiteral("orbelin-print " ORBELIN_VERSION "\n");
}

std::vector<std::u16string> PrintCommandLine::Files() const
{
    return FileArguments(false);
}

std::vector<std::u16string> PrintCommandLine::UnreadableFiles() const
{
    return FileArguments(true);
}

// Splits the positional arguments in two by whether their decoded text is in unreadable_. The
// comparison needs the text as the parser holds it, so the path is made absolute only afterwards.
std::vector<std::u16string> PrintCommandLine::FileArguments(bool unreadable) const
{
    std::vector<std::u16string> files;
    for (const QString& file : parser_.positionalArguments())
        if (unreadable_.contains(file) == unreadable)
            files.push_back(QFileInfo(file).absoluteFilePath().toStdU16String());
    return files;
}

std::vector<std::u16string> PrintCommandLine::UnknownOptions() const
{
    // The parser knows the options by name only, without their dashes or a value after "=":
    // each is named as it was given ("-platform" stays "-platform", "-style=x" stays whole).
    const QStringList unknown = parser_.unknownOptionNames();
    std::vector<std::u16string> options;
    for (const QString& argument : arguments_.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.size() < 2 || !argument.startsWith(u'-'))
            continue;
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1).section(u'=', 0, 0);
        if (unknown.contains(name))
            options.push_back(argument.toStdU16String());
    }
    return options;
}

}  // namespace orbelin::forms
