#pragma once
// Writing to a POSIX file descriptor until every byte is there. write() may take less than it
// is given; a writer that stops there leaves a file cut short and calls it done.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace orbelin::files {

// 0 when every byte was written, else the error (ENOSPC when write() took nothing at all).
inline int WriteAll(int fd, const void* data, std::size_t size)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace orbelin::files
