#include "platform/automation/localserver/automation_registry.h"

#include "platform/files/trusted_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>

#include <utility>

namespace orbelin::automation {
namespace {

const QString kFileName = QStringLiteral("automation-servers.conf");

// Cuts the line at the first "#" outside double quotes. Quotes are counted the way
// QProcess::splitCommand counts them: a run of three is a literal quote character.
QString StripComment(const QString& line)
{
    bool inQuotes = false;
    int quoteRun = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"') {
            quoteRun = (quoteRun + 1) % 3;
            continue;
        }
        if (quoteRun == 1)
            inQuotes = !inQuotes;
        quoteRun = 0;
        if (line[i] == u'#' && !inQuotes)
            return line.left(i);
    }
    return line;
}

const QString kSpareMark = QStringLiteral("[spare]");

struct Entry {
    QString value;  // empty for a hiding line
    bool keepsSpare = false;
};

// The file names a command that runs as the user: only a file of the user's or root's, in a
// directory of theirs, that nobody else may write, is read; anything else is passed over.
bool OpenTrusted(const QString& path, QFile& file)
{
    const QFileInfo info(path);
    const std::string directoryPath = QFile::encodeName(info.path()).toStdString();
    std::string why;
    const std::optional<files::TrustedDirectory> directory =
        files::TrustedDirectory::Open(directoryPath, files::TrustedOwners::UserOrRoot, why);
    const int fd =
        directory ? directory->OpenFile(QFile::encodeName(info.fileName()).toStdString(), O_RDONLY, why) : -1;
    if (fd < 0) {
        if (!why.empty())
            files::NotePassedOver(QFile::encodeName(directory ? path : info.path()).toStdString(), why);
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle);
}

std::optional<Entry> FindEntry(const QString& path, const QString& identifier)
{
    QFile file;
    if (!OpenTrusted(path, file))
        return std::nullopt;
    const QString wanted = identifier.trimmed();
    while (!file.atEnd()) {
        const QString line = StripComment(QString::fromUtf8(file.readLine()));
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        QString key = line.left(equals).trimmed();
        const bool keepsSpare = key.endsWith(kSpareMark, Qt::CaseInsensitive);
        if (keepsSpare)
            key = key.chopped(kSpareMark.size()).trimmed();
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return Entry{line.mid(equals + 1).trimmed(), keepsSpare};
    }
    return std::nullopt;
}

// A path is taken relative to the file's directory; a bare name is too when such a file lies
// there, else it is left for PATH, as a shell would.
QString ResolveProgram(const QString& program, const QString& registryFile)
{
    const QDir base = QFileInfo(registryFile).absoluteDir();
    if (QDir::isAbsolutePath(program))
        return program;
    if (program.contains(u'/') || QFileInfo::exists(base.filePath(program)))
        return QDir::cleanPath(base.absoluteFilePath(program));
    return program;
}

}  // namespace

AutomationRegistry::AutomationRegistry(QStringList files) : files_(std::move(files)) {}

QStringList AutomationRegistry::DefaultFiles(const QString& programDir, const QString& installedConfigDir)
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    QString configDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (configDirs.isEmpty())
        configDirs = QStringLiteral("/etc/xdg");

    QStringList files{configHome + QStringLiteral("/orbelin/") + kFileName};
    for (const QString& dir : configDirs.split(u':', Qt::SkipEmptyParts))
        files << dir + QStringLiteral("/orbelin/") + kFileName;
    // The installation's own file, also under a prefix that the XDG directories do not name.
    if (!installedConfigDir.isEmpty()) {
        const QString installed = QDir::cleanPath(QDir(programDir).filePath(installedConfigDir + u'/' + kFileName));
        if (!files.contains(installed))
            files << installed;
    }
    files << QDir(programDir).filePath(kFileName);
    return files;
}

std::optional<ServerCommand> AutomationRegistry::Lookup(const QString& identifier) const
{
    for (const QString& path : files_) {
        const std::optional<Entry> entry = FindEntry(path, identifier);
        if (!entry)
            continue;
        QStringList words = QProcess::splitCommand(entry->value);
        if (words.isEmpty())
            return std::nullopt;
        ServerCommand command;
        command.program = ResolveProgram(words.takeFirst(), path);
        command.arguments = std::move(words);
        command.registryFile = path;
        command.keepsSpare = entry->keepsSpare;
        return command;
    }
    return std::nullopt;
}

}  // namespace orbelin::automation
