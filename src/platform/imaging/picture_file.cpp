#include "platform/imaging/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/errors.h"
#include "platform/imaging/jpeg_decoder.h"

namespace orbelin::imaging {
namespace {

[[noreturn]] void FailOpen(const std::filesystem::path& path, int error)
{
    throw FileOpenError("Cannot open file \"" + path.string() + "\". " + std::strerror(error));
}

void RequireWithinLimit(int64_t size)
{
    if (size > kMaxJpegFileBytes)
        throw JpegError("The picture file is too large: " + std::to_string(size) + " bytes.");
}

FileBytes Allocate(std::size_t size)
{
    // One byte more, so that an empty file still has a buffer.
    return {std::make_unique_for_overwrite<uint8_t[]>(size + 1), 0};
}

}  // namespace

#ifndef _WIN32

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileBytes ReadPictureFile(const std::filesystem::path& path)
{
    // Opening a FIFO for reading waits for a writer, for ever: open without waiting and look at
    // what was opened first. Links are followed, since pictures are often kept behind them.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        FailOpen(path, errno);
    const Descriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        FailOpen(path, errno);
    if (!S_ISREG(status.st_mode))
        throw FileOpenError("Cannot open file \"" + path.string() + "\". It is not a file.");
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

#else

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

FileBytes ReadPictureFile(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"rb"));
    if (!file)
        FailOpen(path, errno);
    if (_fseeki64(file.get(), 0, SEEK_END) != 0)
        FailOpen(path, errno);
    const int64_t size = _ftelli64(file.get());
    if (size < 0 || _fseeki64(file.get(), 0, SEEK_SET) != 0)
        FailOpen(path, errno);
    RequireWithinLimit(size);

    FileBytes read = Allocate(static_cast<std::size_t>(size));
    read.size = std::fread(read.bytes.get(), 1, static_cast<std::size_t>(size), file.get());
    if (read.size != static_cast<std::size_t>(size) || std::ferror(file.get()))
        FailOpen(path, errno ? errno : EIO);
    return read;
}

#endif

}  // namespace orbelin::imaging
