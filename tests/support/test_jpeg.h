#pragma once
// Small JPEG files made with libjpeg's compressor, for tests and benchmarks.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace orbelin::testing {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

enum class JpegKind {
    Colour,
    Progressive,
    Greyscale,
    Cmyk,               // ink amounts, no Adobe marker
    CmykAdobeInverted,  // 255 is no ink, with Adobe's marker, as Photoshop writes it
    YcckAdobe,          // the same, stored as YCCK
    Arithmetic,         // colour, arithmetic coding in place of Huffman's
};

// The bytes of a JPEG file of the given size whose pixel (x, y) has colour colourAt(x, y).
std::string EncodeJpeg(int width, int height, JpegKind kind, const std::function<Rgb(int x, int y)>& colourAt,
                       int quality = 95);

// A progressive greyscale JPEG file in exactly `scans` scans (64 to 694).
std::string EncodeJpegInScans(int width, int height, int scans, const std::function<Rgb(int x, int y)>& colourAt);

// Overwrites the size in the frame header (SOF) of a JPEG file.
void PatchFrameSize(std::string& jpeg, int width, int height);

// Writes bytes to a file; throws on failure.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace orbelin::testing
