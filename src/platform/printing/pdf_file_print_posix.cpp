// A PDF file printed through CUPS as it is. The user's file is opened once and copied, as it is
// read, into a private spool file; the copy is checked and the copy is printed, so that what
// reaches the printer is what was checked even when someone else rewrites the file meanwhile.
#include "platform/printing/pdf_file_print.h"

#include "model/errors.h"
#include "platform/files/unique_descriptor.h"
#include "platform/files/write_all.h"
#include "platform/printing/cups_submit.h"
#include "platform/printing/pdf_file_check.h"
#include "platform/printing/spool_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace orbelin::printing {
namespace {

[[noreturn]] void FailOpen(const std::string& path, int error)
{
    throw FileOpenError(ORBELIN_TRANSLATABLE("Error", "The PDF file “%1” cannot be opened (%2)."),
                        {path, std::strerror(error)}, kWholeReason);
}

// Opening a FIFO for reading waits for a writer, for ever: open without waiting and look at
// what was opened first. Links are followed, as for pictures.
int OpenRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        FailOpen(path, errno);
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        FailOpen(path, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileOpenError(ORBELIN_TRANSLATABLE("Error", "Cannot open file “%1”: it is not a regular file."), {path},
                            kWholeReason);
    }
    return fd;
}

// Copies what `source` holds to `target`; 0, or the errno value of a failed write.
int CopyAll(int source, int target, const std::string& sourcePath)
{
    std::vector<char> buffer(std::size_t{1} << 16);
    for (;;) {
        const ssize_t count = ::read(source, buffer.data(), buffer.size());
        if (count == 0)
            return 0;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            FailOpen(sourcePath, errno);
        }
        if (const int error = files::WriteAll(target, buffer.data(), static_cast<std::size_t>(count)))
            return error;
    }
}

}  // namespace

void PrintPdfCopy(const std::u16string& path, const std::function<void()>& processEvents)
{
    const std::filesystem::path file(path);
    const std::string shownName = file.filename().string();
    // Asked first, so that no file is copied in vain.
    const DefaultDestination destination;

    const files::UniqueDescriptor source(OpenRegularFile(file.string()));
    const SpoolFile copy("document.pdf", [&](int target) { return CopyAll(source.Get(), target, file.string()); });
    CheckPdfFile(QFile::encodeName(copy.Path()).toStdString(), shownName);
    processEvents();
    destination.Submit(copy.Path(), QString::fromStdString(shownName));
}

}  // namespace orbelin::printing
