// The one place with POSIX file calls.
#include "platform/files/local_temp_directory.h"

#include "model/errors.h"
#include "model/text_codec.h"
#include "platform/files/write_all.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace orbelin::files {

// The model's file interface, errors and text conversion, which this layer implements and uses.
using namespace model;

namespace {

std::string ErrnoReason(int error)
{
    // The system's messages come in the locale's charset; ours are UTF-8.
    return ToUtf8(DecodeText(std::generic_category().message(error), SystemAnsiCharset()));
}

// The system's reason stays as the system words it; the program's own reasons are whole texts.
constexpr const char* kCannotOpen = ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". %2");
constexpr const char* kCannotWrite = ORBELIN_TRANSLATABLE("Error", "Cannot write file \"%1\". %2");

[[noreturn]] void ThrowOpenError(const std::string& path, const std::string& systemReason)
{
    throw FileOpenError(kCannotOpen, {path, systemReason});
}

[[noreturn]] void ThrowOpenRefused(const std::string& path, const char* text)
{
    throw FileOpenError(text, {path});
}

[[noreturn]] void ThrowWriteError(const std::string& path, const std::string& systemReason)
{
    throw FileWriteError(kCannotWrite, {path, systemReason});
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // False when closing reported an error (data may not have reached the file).
    bool Close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || close(fd) == 0;
    }

private:
    int fd_;
};

class LockedFile : public FileClaim {
public:
    explicit LockedFile(int fd) : file_(fd) {}
    const FileDescriptor& File() const { return file_; }

private:
    FileDescriptor file_;
};

// Another instance holds a claim only while it reads and deletes the pair; anything longer is
// a process that will not let go, and waiting for it would freeze the window.
constexpr auto kClaimPatience = std::chrono::seconds(5);

}  // namespace

std::u16string SystemTempPath()
{
    const char* tmpdir = std::getenv("TMPDIR");
    std::u16string path = FromUtf8(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp");
    if (!path.ends_with(u'/'))
        path.push_back(u'/');
    return path;
}

LocalTempDirectory::LocalTempDirectory(std::u16string directory, Owners owners)
    : directory_(std::move(directory)), owners_(owners)
{}

std::string LocalTempDirectory::PathOf(const std::u16string& name) const
{
    return ToUtf8(directory_ + name);
}

bool LocalTempDirectory::Exists(const std::u16string& name)
{
    struct stat status {};
    return lstat(PathOf(name).c_str(), &status) == 0;
}

namespace {

// What stands at the path itself, a link not followed; through a descriptor that reads nothing,
// so a file nobody else may read is seen too.
std::optional<struct stat> StatusAt(const std::string& path)
{
    const FileDescriptor probe(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!probe.IsOpen() || fstat(probe.Get(), &status) != 0)
        return std::nullopt;
    return status;
}

}  // namespace

bool LocalTempDirectory::Accepts(unsigned owner) const
{
    return owner == geteuid() || (owners_ == Owners::UserOrSystem && owner == 0);
}

std::string LocalTempDirectory::Read(const std::u16string& name)
{
    std::optional<std::string> bytes = ReadChecked(name, false);
    return std::move(*bytes);
}

std::optional<std::string> LocalTempDirectory::ReadOwn(const std::u16string& name)
{
    return ReadChecked(name, true);
}

std::optional<std::string> LocalTempDirectory::ReadOwnHead(const std::u16string& name, size_t maxBytes)
{
    return ReadChecked(name, true, maxBytes);
}

bool LocalTempDirectory::BelongsToAnother(const std::u16string& name)
{
    const std::optional<struct stat> status = StatusAt(PathOf(name));
    return status && !Accepts(status->st_uid);
}

std::optional<std::string> LocalTempDirectory::ReadChecked(const std::u16string& name, bool passOverOthers,
                                                           size_t maxBytes)
{
    const std::string path = PathOf(name);
    // Non-blocking, so that a FIFO planted at the name cannot hang the open.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) {
        const int error = errno;
        if (passOverOthers && error == ENOENT)
            return std::nullopt;
        const std::optional<struct stat> status = StatusAt(path);
        if (passOverOthers && status && !Accepts(status->st_uid))
            return std::nullopt;
        if (status && S_ISLNK(status->st_mode))
            ThrowOpenRefused(path, ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". It is a symbolic link."));
        ThrowOpenError(path, ErrnoReason(error));
    }
    // Whose the file is, is asked of the file opened, never again of the name.
    struct stat status {};
    if (fstat(file.Get(), &status) != 0)
        ThrowOpenError(path, ErrnoReason(errno));
    if (passOverOthers && !Accepts(status.st_uid))
        return std::nullopt;
    if (!S_ISREG(status.st_mode))
        ThrowOpenRefused(path, ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". It is not a regular file."));
    if (!Accepts(status.st_uid))
        ThrowOpenRefused(path, ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". It belongs to another user."));
    if ((status.st_mode & S_IWOTH) != 0)
        ThrowOpenRefused(path, ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". Other users can write it."));
    // A read lease cannot be had while any process holds the file open for writing: a writer
    // that is not done yet. Filesystems without leases are read as they are. A writer opening
    // the file while we read breaks the lease with a signal: SIGURG, which is ignored, since the
    // default SIGIO would end the program.
    fcntl(file.Get(), F_SETSIG, SIGURG);
    if (fcntl(file.Get(), F_SETLEASE, F_RDLCK) != 0 && errno == EAGAIN)
        ThrowOpenRefused(
            path, ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". Another program is still writing it."));

    // One read of the size the file has; a file that grew meanwhile is read on to its end, or
    // to the bound.
    std::string bytes(std::min(static_cast<size_t>(status.st_size) + 1, std::max<size_t>(maxBytes, 1)), '\0');
    size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, maxBytes));
        const ssize_t count = read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ThrowOpenError(path, ErrnoReason(errno));
        }
        filled += static_cast<size_t>(count);
    }
    bytes.resize(filled);
    fcntl(file.Get(), F_SETLEASE, F_UNLCK);
    return bytes;
}

std::unique_ptr<FileClaim> LocalTempDirectory::Claim(const std::u16string& name)
{
    const std::string path = PathOf(name);
    auto claim = std::make_unique<LockedFile>(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    const int fd = claim->File().Get();
    struct stat status {};
    if (!claim->File().IsOpen() || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::make_unique<FileClaim>();

    const auto deadline = std::chrono::steady_clock::now() + kClaimPatience;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return std::make_unique<FileClaim>();
        if (std::chrono::steady_clock::now() >= deadline)
            ThrowOpenRefused(path, ORBELIN_TRANSLATABLE("Error", "Cannot open file \"%1\". Another program holds it."));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (fstat(fd, &status) == 0 && status.st_nlink == 0)
        return nullptr;
    return claim;
}

bool LocalTempDirectory::Remove(const std::u16string& name)
{
    return unlink(PathOf(name).c_str()) == 0;
}

void LocalTempDirectory::Replace(const std::u16string& name, const std::string& bytes)
{
    const std::string path = PathOf(name);
    // A fresh file of our own (mkstemp creates exclusively, mode 0600) renamed over the name:
    // whatever stood there, a link included, is replaced and never written through.
    std::string scratch = ToUtf8(directory_ + u"." + name + u".XXXXXX");
    FileDescriptor file(mkstemp(scratch.data()));
    if (!file.IsOpen())
        ThrowWriteError(path, ErrnoReason(errno));
    fcntl(file.Get(), F_SETFD, FD_CLOEXEC);

    int error = files::WriteAll(file.Get(), bytes.data(), bytes.size());
    // Only a file whose every byte reached the disk takes the name.
    if (error == 0 && fsync(file.Get()) != 0)
        error = errno;
    if (error == 0 && !file.Close())
        error = errno;
    if (error == 0 && rename(scratch.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        file.Close();
        unlink(scratch.c_str());
        ThrowWriteError(path, ErrnoReason(error));
    }
}

}  // namespace orbelin::files
