#pragma once
// The common picture formats other than JPEG, decoded by Qt's image readers from a file read
// once and whole (ReadPictureFile): the pages to print, each converted to sRGB as its embedded
// colour profile says, transparency laid on white.
#include "model/errors.h"
#include "platform/imaging/rgb_picture.h"

#include <filesystem>
#include <vector>

namespace orbelin::imaging {

enum class PictureFormat { Png, Bmp, Gif, Tiff, WebP };

// A picture that cannot be printed: its text names the file and says what to do.
class PictureError : public Error {
public:
    using Error::Error;
};

// The format the file's name gives by its ending (case aside); throws PictureError for a name
// that gives none of them.
PictureFormat PictureFormatOfName(const std::filesystem::path& path);

// Every page of a TIFF, the first frame of a GIF, the one picture of the others. Throws
// FileOpenError when the file cannot be read or is no regular file, and PictureError when it
// is not of `format`, is damaged or cut short, or its pages claim more than kMaxJpegPixels
// pixels together; nothing of that size is allocated first.
std::vector<RgbPicture> DecodePictureFile(const std::filesystem::path& path, PictureFormat format);

}  // namespace orbelin::imaging
