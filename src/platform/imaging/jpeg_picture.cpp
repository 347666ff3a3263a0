#include "platform/imaging/jpeg_picture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace orbelin::imaging {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void FailOpen(const std::filesystem::path& path, int error)
{
    throw FileOpenError("Cannot open file \"" + path.string() + "\". " + std::strerror(error));
}

}  // namespace

void JpegPicture::LoadFromFile(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        FailOpen(path, errno);
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        FailOpen(path, errno);
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        FailOpen(path, errno);
    if (size > kMaxJpegFileBytes)
        throw JpegError("The picture file is too large: " + std::to_string(size) + " bytes.");

    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<std::size_t>(size) + 1);
    const std::size_t read = std::fread(bytes.get(), 1, static_cast<std::size_t>(size), file.get());
    if (read != static_cast<std::size_t>(size) || std::ferror(file.get()))
        FailOpen(path, errno ? errno : EIO);

    const JpegHeader header = ReadJpegHeader(bytes.get(), read);
    file_ = std::move(bytes);
    fileSize_ = read;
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
    Assign(Bitmap24());
    return taken;
}

}  // namespace orbelin::imaging
