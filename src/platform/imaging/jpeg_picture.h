#pragma once
// A JPEG picture that is read and measured on load and decoded only when its pixels are needed.
#include "platform/imaging/bitmap24.h"
#include "platform/imaging/jpeg_decoder.h"
#include "platform/imaging/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace orbelin::imaging {

class JpegPicture {
public:
    // Reads the whole file and parses its header; the pixels are not decoded yet. A
    // std::u16string or a UTF-8 std::string converts to the path. Throws FileOpenError when the
    // file cannot be read or is no regular file (see ReadPictureFile), and JpegError when it is
    // not a JPEG, claims too many pixels or is larger than kMaxJpegFileBytes.
    void LoadFromFile(const std::filesystem::path& path);

    // The stored pixels as the header gives them (orientation tags are not read), or those of
    // the bitmap last assigned; 0 when empty.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // The file's bytes as loaded, for printing the JPEG data as it is; empty once a bitmap was
    // assigned.
    std::span<const uint8_t> JpegData() const { return {file_.get(), file_ ? fileSize_ : 0}; }

    // Decodes now. Throws JpegError for a truncated or corrupt picture.
    void DIBNeeded() const;
    // The decoded pixels, decoding first when that has not happened yet.
    const Bitmap24& Bitmap() const;

    // Replaces the picture by these pixels; its width and height become the bitmap's.
    void Assign(Bitmap24 bitmap);
    // Hands the decoded pixels over, decoding first if needed, and leaves the picture empty.
    Bitmap24 TakeBitmap();

private:
    std::unique_ptr<uint8_t[]> file_;
    std::size_t fileSize_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    mutable Bitmap24 bitmap_;
    mutable bool decoded_ = false;
};

}  // namespace orbelin::imaging
