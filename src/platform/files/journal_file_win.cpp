// The journal on Windows: in the user's local application data, appended under a lock file.
#include "platform/files/journal_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace orbelin::files {

using journal::Warn;

namespace {

// The kept lines are written beside the journal, then renamed over it, so a reader or a crash
// sees the old journal or the new one, never a part.
void Trim(const QString& path, QFile& journal, int64_t size, int64_t limit, int64_t newestLine)
{
    const QByteArray kept = journal::KeptLines(size, limit, newestLine, [&journal](int64_t offset) {
        return journal.seek(offset) ? journal.readAll() : QByteArray();
    });
    journal.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(kept) != kept.size() || !file.commit())
        Warn(path, file.errorString());
}

}  // namespace

QString DefaultJournalPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orbelin/journal.log");
}

void AppendToJournal(const QString& path, const QByteArray& line, int64_t limit)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return Warn(path, QStringLiteral("locked"));
    QFile file(path);
    // Append mode: every write lands at the end, whoever else appends.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return Warn(path, file.errorString());
    const qint64 before = file.size();
    // A line is written whole or not at all: a write cut short (a full disk) is taken back, so
    // no fragment glues onto the next line.
    if (file.write(line) != line.size() || !file.flush()) {
        const QString why = file.errorString();
        file.resize(before);
        return Warn(path, why);
    }
    const qint64 size = file.size();
    if (size > limit)
        Trim(path, file, size, limit, line.size());
}

}  // namespace orbelin::files
