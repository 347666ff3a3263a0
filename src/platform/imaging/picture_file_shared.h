#pragma once
// What ReadPictureFile does alike on every system (picture_file_posix.cpp for POSIX,
// picture_file_win.cpp for Windows), defined in picture_file.cpp: its error texts, its size
// limit and its buffer.
#include "platform/imaging/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace orbelin::imaging::picture_file {

// FileOpenError naming the file and the system's reason for `error` (an errno value).
[[noreturn]] void FailOpen(const std::filesystem::path& path, int error);

// JpegError for a file larger than kMaxJpegFileBytes.
void RequireWithinLimit(int64_t size);

// Room for `size` bytes, none read yet.
FileBytes Allocate(std::size_t size);

}  // namespace orbelin::imaging::picture_file
