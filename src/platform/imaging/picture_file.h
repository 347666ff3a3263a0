#pragma once
// A picture file read whole into memory, refusing what is no file before reading any of it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace orbelin::imaging {

// The largest file ReadPictureFile reads, whole, into memory: 1 GiB. Real pictures within
// kMaxJpegPixels are far smaller; the limit keeps a huge file that is no picture from filling
// the memory before its header is even looked at.
inline constexpr int64_t kMaxJpegFileBytes = int64_t{1} << 30;

struct FileBytes {
    std::unique_ptr<uint8_t[]> bytes;
    std::size_t size = 0;
};

// Reads the whole file. The path may be a symbolic link to a file. Throws FileOpenError when it
// is missing, unreadable or not a regular file (a FIFO, a device, a directory), without waiting
// on it, and JpegError when it is larger than kMaxJpegFileBytes.
FileBytes ReadPictureFile(const std::filesystem::path& path);

}  // namespace orbelin::imaging
