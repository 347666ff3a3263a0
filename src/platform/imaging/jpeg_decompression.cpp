#include "platform/imaging/jpeg_decompression.h"

#include <string>

namespace orbelin::imaging {
namespace {

[[noreturn]] void LeaveWith(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

[[noreturn]] void LeaveWithError(j_common_ptr info)
{
    (*info->err->format_message)(info, reinterpret_cast<ErrorManager*>(info->err)->message);
    LeaveWith(info);
}

// libjpeg patches over missing or damaged entropy data with grey and only warns; a print of
// such a picture is not what the user asked for, so these warnings are errors here. The end of
// the file itself (JWRN_JPEG_EOF) is not among them: the decoder reads ahead of the bits it
// needs, so a file that lacks only its end marker raises it while the last rows are decoded,
// with every pixel there. Bits that are really missing show as JWRN_HIT_MARKER (Huffman coding).
bool LosesPictureData(int code)
{
    switch (code) {
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

void OnMessage(j_common_ptr info, int level)
{
    // Other warnings and trace messages are dropped instead of going to stderr.
    if (level >= 0)
        return;
    if (LosesPictureData(info->err->msg_code))
        LeaveWithError(info);
    if (info->err->msg_code != JWRN_JPEG_EOF)
        return;
    // The arithmetic decoder fills what it misses with zeros and says nothing: in a picture coded
    // that way the end of the file cannot be told from lost data.
    if (reinterpret_cast<j_decompress_ptr>(info)->arith_code)
        LeaveWithError(info);
    reinterpret_cast<ErrorManager*>(info->err)->inputEnded = true;
}

// Every scan of a progressive picture is a pass over the whole picture, so a small file with
// thousands of scans keeps the decoder busy for minutes. libjpeg calls this before each step of
// input; past the limit the picture is not decodable.
void LimitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxJpegScans)
        return;
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "it has more than %d scans", kMaxJpegScans);
    LeaveWith(info);
}

}  // namespace

Decompression::Decompression(const uint8_t* data, std::size_t size) : data_(data), size_(size)
{
    info_.err = jpeg_std_error(&errors_.pub);
    errors_.pub.error_exit = LeaveWithError;
    errors_.pub.emit_message = OnMessage;
    Guarded([this] { jpeg_create_decompress(&info_); });
    created_ = true;
    // Set after creating: jpeg_create_decompress clears everything but the error manager.
    progress_.progress_monitor = LimitScans;
    info_.progress = &progress_;
}

Decompression::~Decompression()
{
    if (created_)
        jpeg_destroy_decompress(&info_);
}

void Decompression::RequireEveryScan()
{
    bool multipleScans = false;
    Guarded([this, &multipleScans] { multipleScans = jpeg_has_multiple_scans(&info_); });
    if (!errors_.inputEnded || !multipleScans)
        return;
    bool complete = info_.progressive_mode && info_.coef_bits != nullptr;
    for (int c = 0; complete && c < info_.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            complete = complete && info_.coef_bits[c][k] == 0;
    if (!complete)
        throw JpegError(
            ORBELIN_TRANSLATABLE("Error",
                                 "The picture file is damaged or incomplete and cannot be read "
                                 "(the file ends before its last scan). Get the picture again, then print it again."),
            {}, kWholeReason);
}

JpegHeader Decompression::ReadHeader()
{
    Guarded([this] {
        jpeg_mem_src(&info_, data_, static_cast<unsigned long>(size_));
        jpeg_read_header(&info_, TRUE);
    });
    if (int64_t{info_.image_width} * info_.image_height > kMaxJpegPixels)
        throw JpegError(ORBELIN_TRANSLATABLE("Error", "The picture is too large to be printed (%1 × %2 pixels)."),
                        {std::to_string(info_.image_width), std::to_string(info_.image_height)}, kWholeReason);
    return {static_cast<int32_t>(info_.image_width), static_cast<int32_t>(info_.image_height)};
}

}  // namespace orbelin::imaging
