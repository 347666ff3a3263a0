/*
 * Manages the size and picture memory of a 32-bit pixel buffer; copies duplicate the pixels, while
 * moves hand the memory over and leave the source empty.
 */
#include "platform/imaging/bitmap32.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace orbelin::imaging {

Bitmap32::Bitmap32(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("negative bitmap size");
    // A size of 0 x 5 becomes 0 x 0, with nothing allocated.
    if (width == 0 || height == 0)
        return;
    width_ = width;
    height_ = height;
    // ByteCount() uses the sizes just stored, so this comes after them.
    memory_ = AllocatePictureMemory(ByteCount());
}

Bitmap32::Bitmap32(const Bitmap32& other) : Bitmap32(other.width_, other.height_)
{
    // An empty source has no pixels to copy.
    if (!other.Empty())
        std::memcpy(memory_.get(), other.memory_.get(), ByteCount());
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other)
{
    if (this != &other) {
        Bitmap32 copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Bitmap32::Bitmap32(Bitmap32&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      memory_(std::move(other.memory_))
{}

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept
{
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    memory_ = std::move(other.memory_);
    return *this;
}

}  // namespace orbelin::imaging
