/*
 * Helpers for reading a picture file: reporting an errno value, enforcing the size limit and
 * providing the buffer, with refusals thrown as exceptions.
 */
#include "model/errors.h"
#include "platform/imaging/jpeg_decoder.h"
#include "platform/imaging/picture_file_shared.h"

#include <cstring>
#include <string>

namespace orbelin::imaging::picture_file {

void FailOpen(const std::filesystem::path& path, int error)
{
    throw FileOpenError(ORBELIN_TRANSLATABLE("Error", "The picture file “%1” cannot be opened (%2)."),
                        {path.string(), std::strerror(error)}, kWholeReason);
}

// Exactly kMaxJpegFileBytes passes; one byte more throws.
void RequireWithinLimit(int64_t size)
{
    if (size > kMaxJpegFileBytes)
        throw JpegError(
            ORBELIN_TRANSLATABLE("Error", "The picture file is too large to be printed (%1 bytes; at most 1 GiB)."),
            {std::to_string(size)}, kWholeReason);
}

// The bytes are uninitialised, so the returned count starts at 0, not at the capacity.
FileBytes Allocate(std::size_t size)
{
    // One byte more, so that an empty file still has a buffer.
    return {std::make_unique_for_overwrite<uint8_t[]>(size + 1), 0};
}

}  // namespace orbelin::imaging::picture_file
