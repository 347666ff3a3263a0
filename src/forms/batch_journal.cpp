#include "forms/batch_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

#ifdef _WIN32
#include <QLockFile>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace orbelin::forms {

namespace {

QString Field(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return text;
}

void Warn(const QString& path, const QString& why)
{
    std::fprintf(stderr, "orbelin-print: the journal %s cannot be written: %s\n", qPrintable(path), qPrintable(why));
}

// Keeps the newer half of the lines: written beside the journal, then renamed over it, so a
// reader or a crash sees the old journal or the new one, never a part.
void DropOldestHalf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Warn(path, file.errorString());
    const QByteArray all = file.readAll();
    file.close();
    const qsizetype cut = all.indexOf('\n', all.size() / 2);
    QSaveFile kept(path);
    if (!kept.open(QIODevice::WriteOnly))
        return Warn(path, kept.errorString());
    if (cut >= 0)
        kept.write(all.constData() + cut + 1, all.size() - cut - 1);
    if (!kept.commit())
        Warn(path, kept.errorString());
}

}  // namespace

QByteArray JournalLine(const JournalEntry& entry)
{
    const QStringList fields{entry.when.toString(Qt::ISODate),
                             Field(QString::fromStdU16String(entry.path)),
                             entry.kind,
                             QString::number(entry.copies),
                             entry.printed ? QStringLiteral("printed") : QStringLiteral("failed"),
                             Field(entry.reason)};
    return (fields.join(u'\t') + u'\n').toUtf8();
}

QString DefaultJournalPath()
{
#ifdef _WIN32
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orbelin/journal.log");
#else
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/orbelin/journal.log");
#endif
}

#ifdef _WIN32

void AppendToJournal(const QString& path, const QByteArray& line, int64_t limit)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return Warn(path, QStringLiteral("locked"));
    QFile file(path);
    // Append mode: every write lands at the end, whoever else appends.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size())
        return Warn(path, file.errorString());
    const qint64 size = file.size();
    file.close();
    if (size > limit)
        DropOldestHalf(path);
}

#else

void AppendToJournal(const QString& path, const QByteArray& line, int64_t limit)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    // Appends share the lock; the rewrite takes it alone, so no line lands in a journal that is
    // about to be replaced.
    const int lock = ::open((name + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return Warn(path, QString::fromLocal8Bit(std::strerror(errno)));
    ::flock(lock, LOCK_SH);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    struct stat status {};
    bool tooLarge = false;
    if (fd < 0) {
        Warn(path, QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        // One write of the whole line: a crash leaves the line whole or absent.
        if (::write(fd, line.constData(), static_cast<size_t>(line.size())) != line.size())
            Warn(path, QString::fromLocal8Bit(std::strerror(errno)));
        tooLarge = ::fstat(fd, &status) == 0 && status.st_size > limit;
        ::close(fd);
    }
    if (tooLarge) {
        ::flock(lock, LOCK_EX);  // converts the shared lock
        // Another process may have trimmed it while we waited.
        if (::stat(name.constData(), &status) == 0 && status.st_size > limit)
            DropOldestHalf(path);
    }
    ::close(lock);
}

#endif

}  // namespace orbelin::forms
