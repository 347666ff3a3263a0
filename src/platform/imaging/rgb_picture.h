#pragma once
// A decoded picture page ready for a page of its own: 3 bytes per pixel in the order red, green,
// blue, rows one after the other from the top without padding, every pixel opaque (whatever was
// transparent already laid on white). It is the layout a PDF image of 8-bit RGB holds.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace orbelin::imaging {

struct RgbPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<uint8_t[]> pixels;  // width x height x 3 bytes

    std::size_t ByteCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3; }
};

}  // namespace orbelin::imaging
