#include "reply_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace orbelin::office {

ReplyChannel ReplyChannel::TakeOverStandardOutput()
{
    // Text still buffered must leave before descriptor 1 changes, or it would end up in the log.
    std::fflush(stdout);
    // Close-on-exec: a helper that LibreOffice starts must not keep the client's pipe open.
    const int replies = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (replies < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::perror("orbelin-office-server: standard output");
        return ReplyChannel(-1);
    }
    return ReplyChannel(replies);
}

bool ReplyChannel::WriteLine(const QByteArray& line)
{
    const QByteArray bytes = line + '\n';
    qsizetype written = 0;
    // A write may take only part: if 6 of 10 bytes go, the next starts at byte 6.
    while (descriptor_ >= 0 && written < bytes.size()) {
        const ssize_t result =
            ::write(descriptor_, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        written += result;
    }
    return descriptor_ >= 0;
}

}  // namespace orbelin::office
