// ReadPictureFile on Windows, through the C runtime's wide-character calls.
#include "platform/imaging/picture_file.h"

#include "platform/imaging/picture_file_shared.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace orbelin::imaging {

using picture_file::Allocate;
using picture_file::FailOpen;
using picture_file::RequireWithinLimit;

namespace {

// unique_ptr calls this only for a pointer that is not null, so a failed open never reaches
// fclose.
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
    // The 64-bit calls matter here: long has 32 bits on Windows, so plain ftell could not give the
    // size of a file past 2 GiB.
    const int64_t size = _ftelli64(file.get());
    if (size < 0 || _fseeki64(file.get(), 0, SEEK_SET) != 0)
        FailOpen(path, errno);
    RequireWithinLimit(size);

    FileBytes read = Allocate(static_cast<std::size_t>(size));
    read.size = std::fread(read.bytes.get(), 1, static_cast<std::size_t>(size), file.get());
    // A file that shrank after it was measured reads short and is refused. fread need not set
    // errno, so EIO serves as the reason when errno is 0.
    if (read.size != static_cast<std::size_t>(size) || std::ferror(file.get()))
        FailOpen(path, errno ? errno : EIO);
    return read;
}

}  // namespace orbelin::imaging
