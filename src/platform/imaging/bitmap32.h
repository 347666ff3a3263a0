#pragma once
// A picture's decoded pixels, 4 bytes each: one 32-bit word 0xffRRGGBB per pixel in the
// machine's byte order (on a little-endian machine the bytes blue, green, red, 255), rows one
// after the other from the top, without padding. It is Qt's Format_RGB32 and a 32-bit DIB's
// layout, so both printer adapters hand the pixels on as they are. Held in picture memory.
#include "platform/imaging/picture_memory.h"

#include <cstddef>
#include <cstdint>

namespace orbelin::imaging {

class Bitmap32 {
public:
    Bitmap32() = default;
    // The pixels are left unset: every caller overwrites them.
    Bitmap32(int32_t width, int32_t height);

    Bitmap32(const Bitmap32& other);
    Bitmap32& operator=(const Bitmap32& other);
    Bitmap32(Bitmap32&& other) noexcept;
    Bitmap32& operator=(Bitmap32&& other) noexcept;
    ~Bitmap32() = default;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Bytes from one row's start to the next: width x 4.
    std::size_t Stride() const { return static_cast<std::size_t>(width_) * 4; }
    std::size_t ByteCount() const { return Stride() * static_cast<std::size_t>(height_); }

    // The pixels as bytes, for handing them to a drawing interface.
    const uint8_t* Bits() const { return static_cast<const uint8_t*>(memory_.get()); }
    uint32_t* Row(int32_t y) { return Pixels() + static_cast<std::size_t>(width_) * static_cast<std::size_t>(y); }
    const uint32_t* Row(int32_t y) const
    {
        return Pixels() + static_cast<std::size_t>(width_) * static_cast<std::size_t>(y);
    }

    // The word of an opaque pixel of these colours.
    static constexpr uint32_t Pixel(uint8_t red, uint8_t green, uint8_t blue)
    {
        return 0xff000000u | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
    }

private:
    uint32_t* Pixels() const { return static_cast<uint32_t*>(memory_.get()); }

    int32_t width_ = 0;
    int32_t height_ = 0;
    PictureMemory memory_;
};

}  // namespace orbelin::imaging
