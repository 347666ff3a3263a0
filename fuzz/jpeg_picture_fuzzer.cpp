// A picture file as printing loads it: read and measured on load, then decoded and given a
// quarter turn, in 24-bit pixels and in 4-byte pixels turned as they are decoded, which must
// agree pixel for pixel. Only pictures of at most kFuzzMaxPixels are decoded, so that each input
// stays quick and small; the load's own limit is checked on every input.
#include "fuzz_support.h"
#include "platform/imaging/jpeg_picture.h"
#include "platform/imaging/rotate_bitmap.h"
#include "platform/imaging/rotate_bitmap32.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <span>
#include <string>

namespace orbelin::fuzz {
namespace {

constexpr int64_t kFuzzMaxPixels = int64_t{1} << 20;

// The input as a file that lives in memory only: LoadFromFile reads it as any other.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("picture", 0)) { Require(fd_ >= 0, "a memory file can be made"); }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Hold(const uint8_t* data, std::size_t size)
    {
        Require(ftruncate(fd_, 0) == 0, "the memory file empties");
        for (std::size_t written = 0; written < size;) {
            const ssize_t count = pwrite(fd_, data + written, size - written, static_cast<off_t>(written));
            Require(count > 0, "the memory file takes the input");
            written += static_cast<std::size_t>(count);
        }
        return "/proc/self/fd/" + std::to_string(fd_);
    }

private:
    int fd_;
};

void Pixel(const imaging::Bitmap24& bitmap, int32_t x, int32_t y, uint8_t (&out)[3])
{
    std::memcpy(out, bitmap.Row(y) + std::size_t(x) * 3, 3);
}

}  // namespace
}  // namespace orbelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    using fuzz::Require;
    static fuzz::MemoryFile file;

    imaging::JpegPicture picture;
    try {
        picture.LoadFromFile(file.Hold(data, size));
    } catch (const Error&) {
        return 0;
    }
    const int64_t width = picture.Width(), height = picture.Height();
    Require(width > 0 && height > 0 && width * height <= imaging::kMaxJpegPixels, "a loaded picture is in the limit");
    if (width * height > fuzz::kFuzzMaxPixels)
        return 0;

    try {
        picture.DIBNeeded();
    } catch (const imaging::JpegError&) {
        return 0;
    }
    // What decodes to 24 bits decodes to 4 bytes in the same colours, and as the turn gives it.
    const std::span<const uint8_t> jpeg = picture.JpegData();
    imaging::Bitmap32 words = imaging::DecodeJpeg32(jpeg.data(), jpeg.size());
    const imaging::Bitmap32 turnedWords = imaging::DecodeJpeg32(jpeg.data(), jpeg.size(), true);
    imaging::Bitmap24 bitmap = picture.TakeBitmap();
    Require(bitmap.Width() == width && bitmap.Height() == height, "the pixels have the header's size");
    Require(words.Width() == width && words.Height() == height, "the 4-byte pixels have the header's size");
    for (int32_t y = 0; y < bitmap.Height(); ++y)
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* pixel = bitmap.Row(y) + std::size_t(x) * 3;
            Require(words.Row(y)[x] == imaging::Bitmap32::Pixel(pixel[2], pixel[1], pixel[0]),
                    "4-byte pixels have the 24-bit colours, opaque");
        }
    imaging::RotateBitmap90(words);
    Require(turnedWords.ByteCount() == words.ByteCount() &&
                std::memcmp(turnedWords.Bits(), words.Bits(), words.ByteCount()) == 0,
            "pixels turned as they are decoded are the decoded pixels turned");
    uint8_t bottomLeft[3], turnedTopLeft[3];
    fuzz::Pixel(bitmap, 0, bitmap.Height() - 1, bottomLeft);

    imaging::RotateBitmap90(bitmap);
    Require(bitmap.Width() == height && bitmap.Height() == width, "the turn swaps the sides");
    fuzz::Pixel(bitmap, 0, 0, turnedTopLeft);
    Require(std::memcmp(bottomLeft, turnedTopLeft, 3) == 0, "the old bottom-left corner is the new top-left");
    picture.Assign(std::move(bitmap));
    Require(picture.Width() == height && picture.Height() == width, "the picture takes the turned size");
    return 0;
}
