/*
 * Keeps a picture as file bytes, as pixels or as both; decoded_ tells whether bitmap_ is current,
 * and decoding waits for the first use.
 */
#include "platform/imaging/jpeg_picture.h"

#include "platform/imaging/picture_file.h"

#include <utility>

namespace orbelin::imaging {

void JpegPicture::LoadFromFile(const std::filesystem::path& path)
{
    FileBytes read = ReadPictureFile(path);
    // Both throwing calls run before any member changes, so a failed load keeps the previous
    // picture.
    const JpegHeader header = ReadJpegHeader(read.bytes.get(), read.size);
    file_ = std::move(read.bytes);
    fileSize_ = read.size;
    width_ = header.width;
    height_ = header.height;
    bitmap_ = Bitmap24();
    decoded_ = false;
}

void JpegPicture::DIBNeeded() const
{
    if (decoded_ || !file_)
        return;
    bitmap_ = DecodeJpeg(file_.get(), fileSize_);
    decoded_ = true;
}

const Bitmap24& JpegPicture::Bitmap() const
{
    DIBNeeded();
    return bitmap_;
}

void JpegPicture::Assign(Bitmap24 bitmap)
{
    file_.reset();
    fileSize_ = 0;
    width_ = bitmap.Width();
    height_ = bitmap.Height();
    bitmap_ = std::move(bitmap);
    decoded_ = true;
}

Bitmap24 JpegPicture::TakeBitmap()
{
    DIBNeeded();
    Bitmap24 taken = std::move(bitmap_);
    // Zeroes the size and drops the file bytes, so a later Bitmap() does not decode again.
    Assign(Bitmap24());
    return taken;
}

}  // namespace orbelin::imaging
