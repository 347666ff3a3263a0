// The journal on Windows: in the user's local application data, appended under a lock file.
#include "forms/batch_journal.h"

#include "forms/journal_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace orbelin::forms {

using journal::DropOldestHalf;
using journal::Warn;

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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size())
        return Warn(path, file.errorString());
    const qint64 size = file.size();
    file.close();
    if (size > limit)
        DropOldestHalf(path);
}

}  // namespace orbelin::forms
