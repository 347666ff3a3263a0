// ReadPictureFile on POSIX systems: open without waiting, look at what was opened, then read.
#include "platform/imaging/picture_file.h"

#include "model/errors.h"
#include "platform/files/unique_descriptor.h"
#include "platform/imaging/picture_file_shared.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace orbelin::imaging {

using picture_file::Allocate;
using picture_file::FailOpen;
using picture_file::RequireWithinLimit;

FileBytes ReadPictureFile(const std::filesystem::path& path)
{
    // Opening a FIFO for reading waits for a writer, for ever: open without waiting and look at
    // what was opened first. Links are followed, since pictures are often kept behind them.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        FailOpen(path, errno);
    const files::UniqueDescriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        FailOpen(path, errno);
    if (!S_ISREG(status.st_mode))
        throw FileOpenError(ORBELIN_TRANSLATABLE("Error", "Cannot open file “%1”: it is not a regular file."),
                            {path.string()}, kWholeReason);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        FailOpen(path, errno);
    RequireWithinLimit(status.st_size);

    // Reads to the end or to the size seen, whichever comes first: a file that shrank meanwhile
    // is decoded as far as it goes, and its header or pixels show the loss.
    const auto expected = static_cast<std::size_t>(status.st_size);
    FileBytes read = Allocate(expected);
    while (read.size < expected) {
        const ssize_t count = ::read(fd, read.bytes.get() + read.size, expected - read.size);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            FailOpen(path, errno);
        }
        read.size += static_cast<std::size_t>(count);
    }
    return read;
}

}  // namespace orbelin::imaging
