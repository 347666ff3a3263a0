/*
 * Manages the size and memory of a 24-bit pixel buffer. An empty bitmap has zero width, height and
 * stride and no buffer, and the constructors and moves keep these in step.
 */
#include "platform/imaging/bitmap24.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace orbelin::imaging {

std::size_t Bitmap24::StrideFor(int32_t width)
{
    // Adding 3 and clearing the low two bits rounds up: width 5 gives 15, then 18, then 16.
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

Bitmap24::Bitmap24(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("negative bitmap size");
    if (width == 0 || height == 0)
        return;
    // ByteCount() and Row() read these fields, so they are set before allocating.
    width_ = width;
    height_ = height;
    stride_ = StrideFor(width);
    bits_ = std::make_unique_for_overwrite<uint8_t[]>(ByteCount());
    const std::size_t used = static_cast<std::size_t>(width) * 3;
    if (used != stride_) {
        for (int32_t y = 0; y < height; ++y)
            std::memset(Row(y) + used, 0, stride_ - used);
    }
}

Bitmap24::Bitmap24(const Bitmap24& other) : Bitmap24(other.width_, other.height_)
{
    if (!other.Empty())
        std::memcpy(bits_.get(), other.bits_.get(), ByteCount());
}

Bitmap24& Bitmap24::operator=(const Bitmap24& other)
{
    // The copy is finished before this object changes, so a failed allocation leaves the old
    // picture intact.
    if (this != &other) {
        Bitmap24 copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Zeroing the source's sizes makes it Empty(), matching its buffer, which is now null.
Bitmap24::Bitmap24(Bitmap24&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      stride_(std::exchange(other.stride_, 0)),
      bits_(std::move(other.bits_))
{}

Bitmap24& Bitmap24::operator=(Bitmap24&& other) noexcept
{
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    stride_ = std::exchange(other.stride_, 0);
    bits_ = std::move(other.bits_);
    return *this;
}

}  // namespace orbelin::imaging
