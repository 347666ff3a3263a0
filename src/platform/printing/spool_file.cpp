/*
 * Puts a print job's bytes into a new file in a temporary directory and succeeds only once they
 * are flushed. The byte-array and piecewise constructors both end in the callback one, which
 * builds the path and runs WriteFile. Failed system calls come back as errno values and become a
 * PrintError there, while exceptions from the callback pass through unchanged; either way the file
 * is unlinked first.
 */
#include "platform/printing/spool_file.h"

#include "platform/files/write_all.h"
#include "platform/printing/print_error.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace orbelin::printing {
namespace {

[[noreturn]] void FailSpooling(int error)
{
    throw PrintError(ORBELIN_TRANSLATABLE("Error", "The print job cannot be written to the temporary directory (%1)."),
                     {std::strerror(error)}, kWholeReason);
}

// A file system may report a full disk only when the data is flushed, or on close.
int WriteFile(const QByteArray& path, const std::function<int(int fd)>& write)
{
    // O_EXCL makes an existing name fail with EEXIST instead of being overwritten.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = 0;
    try {
        error = write(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // The first error wins, so close's counts only if nothing failed before. EINTR is ignored
    // because fsync has already succeeded by then.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return error;
}

}  // namespace

SpoolFile::SpoolFile(const QByteArray& bytes)
    : SpoolFile(
          {std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()))})
{}

// The lambda copies the list's handle, not the bytes; that suffices because writing ends before
// this constructor returns.
SpoolFile::SpoolFile(std::initializer_list<std::span<const uint8_t>> pieces)
    : SpoolFile("page.pdf", [pieces](int fd) {
          for (const std::span<const uint8_t> piece : pieces)
              if (const int error = files::WriteAll(fd, piece.data(), piece.size()))
                  return error;
          return 0;
      })
{}

SpoolFile::SpoolFile(const char* fileName, const std::function<int(int fd)>& write)
{
    if (!directory_.isValid())
        throw PrintError(ORBELIN_TRANSLATABLE("Error", "No temporary directory can be made for the print job (%1)."),
                         {directory_.errorString().toStdString()}, kWholeReason);
    path_ = directory_.filePath(QString::fromUtf8(fileName));
    const QByteArray path = QFile::encodeName(path_);
    int error = 0;
    try {
        error = WriteFile(path, write);
    } catch (...) {
        ::unlink(path.constData());
        throw;
    }
    if (error != 0) {
        ::unlink(path.constData());
        FailSpooling(error);
    }
}

}  // namespace orbelin::printing
