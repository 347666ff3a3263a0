#pragma once
// A picture's decoded pixels: 3 bytes per pixel in the order blue, green, red, each row padded
// to a multiple of 4 bytes, the top row first. The layout that the turning and drawing share.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orbelin::imaging {

class Bitmap24 {
public:
    Bitmap24() = default;
    // The pixels are left unset: every caller overwrites them, and on this kind of machine
    // filling a large new buffer costs more than decoding into it. Row padding is zeroed.
    Bitmap24(int32_t width, int32_t height);

    Bitmap24(const Bitmap24& other);
    Bitmap24& operator=(const Bitmap24& other);
    Bitmap24(Bitmap24&& other) noexcept;
    Bitmap24& operator=(Bitmap24&& other) noexcept;
    ~Bitmap24() = default;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Bytes from one row's start to the next: width x 3 rounded up to a multiple of 4.
    std::size_t Stride() const { return stride_; }
    std::size_t ByteCount() const { return stride_ * static_cast<std::size_t>(height_); }

    uint8_t* Bits() { return bits_.get(); }
    const uint8_t* Bits() const { return bits_.get(); }
    uint8_t* Row(int32_t y) { return bits_.get() + stride_ * static_cast<std::size_t>(y); }
    const uint8_t* Row(int32_t y) const { return bits_.get() + stride_ * static_cast<std::size_t>(y); }

    static std::size_t StrideFor(int32_t width);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::size_t stride_ = 0;
    std::unique_ptr<uint8_t[]> bits_;
};

}  // namespace orbelin::imaging
