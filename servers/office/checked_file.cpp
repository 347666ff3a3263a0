#include "checked_file.h"

#include "platform/files/write_all.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orbelin::office {

int CopyFileChecked(int source, const QString& target)
{
    const QByteArray targetName = QFile::encodeName(target);
    const int to = ::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0)
        return errno;
    int error = 0;
    char buffer[64 * 1024];
    // From the start, whatever was read of the file before.
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(source, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0)
            break;
        if ((error = files::WriteAll(to, buffer, static_cast<size_t>(got))) != 0)
            break;
        at += got;
    }
    // Delayed allocation may only fail here.
    if (error == 0 && ::fsync(to) != 0)
        error = errno;
    if (::close(to) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(targetName.constData());
        return error;
    }
    return 0;
}

bool IsWholePdf(const QString& path)
{
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 16)
        return false;
    // The trailer is the last line; a few bytes of line ends may follow it.
    constexpr qint64 kTail = 64;
    if (!pdf.seek(qMax<qint64>(0, pdf.size() - kTail)))
        return false;
    return pdf.read(kTail).trimmed().endsWith("%%EOF");
}

}  // namespace orbelin::office
