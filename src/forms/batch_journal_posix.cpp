// The journal on Linux: in the user's state directory, each line one write to an O_APPEND file
// under a shared lock, the trim under the exclusive one.
#include "forms/batch_journal.h"
#include "forms/journal_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orbelin::forms {

using journal::DropOldestHalf;
using journal::Warn;

QString DefaultJournalPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/orbelin/journal.log");
}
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

}  // namespace orbelin::forms
