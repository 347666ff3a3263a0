/*
 * Turns a path into one descriptor and a verdict on it, then serves reads by offset from that
 * descriptor. The constructor sets Open only after every check has passed, and Read returns
 * nothing in any other state. The destructor closes the descriptor whatever the verdict.
 */
#include "source_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orbelin::office {

SourceFile::SourceFile(const QString& path)
{
    // Links are followed: documents are often kept behind them.
    descriptor_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0) {
        error_ = errno;
        // ENXIO: a socket, or a device without its driver.
        status_ = error_ == ENOENT || error_ == ENOTDIR || error_ == ELOOP ? Status::Missing
                  : error_ == ENXIO                                        ? Status::NotAFile
                                                                           : Status::Unreadable;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        // status_ keeps its initial Unreadable, here and when fcntl fails below.
        error_ = errno;
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        status_ = Status::NotAFile;
        return;
    }
    // Only the open had to be non-blocking.
    const int flags = ::fcntl(descriptor_, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error_ = errno;
        return;
    }
    size_ = status.st_size;
    status_ = Status::Open;
}

SourceFile::~SourceFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

QByteArray SourceFile::Read(qint64 offset, qsizetype size) const
{
    if (status_ != Status::Open || offset < 0 || size <= 0)
        return {};
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    // pread may return less than asked. With 6 bytes left and size 100, the first pass gets 6, the
    // next gets 0 and ends the loop, and the result is cut to 6.
    while (got < size) {
        const ssize_t count = ::pread(descriptor_, bytes.data() + got, static_cast<size_t>(size - got), offset + got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        got += count;
    }
    bytes.truncate(got);
    return bytes;
}

}  // namespace orbelin::office
