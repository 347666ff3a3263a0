#pragma once
// One libjpeg decompression of a picture in memory, with libjpeg's errors and the warnings that
// lose picture data turned into JpegError, and progressive pictures limited in their scans.
// Internal to the imaging library.
#include "platform/imaging/jpeg_check.h"
#include "platform/imaging/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jerror.h>
#include <jpeglib.h>

namespace orbelin::imaging {

// libjpeg calls error_exit and must not return to it. We leave through longjmp back to the
// guarded call and throw from there, so no exception ever crosses libjpeg's C frames.
struct ErrorManager {
    jpeg_error_mgr pub;  // first member: libjpeg hands back its address
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // The file ran out before its end-of-image marker. Harmless by itself: see RequireEveryScan.
    bool inputEnded;
};

class Decompression {
public:
    Decompression(const uint8_t* data, std::size_t size);
    ~Decompression();
    Decompression(const Decompression&) = delete;
    Decompression& operator=(const Decompression&) = delete;

    jpeg_decompress_struct& Info() { return info_; }

    // Runs one libjpeg step. A libjpeg error jumps back here over nothing but the step's own
    // frame and libjpeg's, neither of which holds anything that needs destroying.
    template <typename Step>
    void Guarded(Step step)
    {
        if (setjmp(errors_.jump) != 0)
            // libjpeg's own words (in English) follow ours.
            throw JpegError(ORBELIN_TRANSLATABLE("Error",
                                                 "The picture file is damaged or incomplete and cannot be read "
                                                 "(%1). Get the picture again, then print it again."),
                            {errors_.message}, kWholeReason);
        step();
    }

    // Where the file ends early (no end marker) in a picture of several scans, a scan may be
    // missing whole, which no warning shows. Call once all input is read, after
    // jpeg_start_decompress: the picture is complete when every coefficient of every component
    // has arrived to its last bit. A sequential picture of several scans cannot tell, and is
    // refused.
    void RequireEveryScan();
    // Reads the header from the data; a picture of too many pixels is refused.
    JpegHeader ReadHeader();

private:
    const uint8_t* data_;
    std::size_t size_;
    ErrorManager errors_{};
    jpeg_progress_mgr progress_{};
    jpeg_decompress_struct info_{};
    bool created_ = false;
};

}  // namespace orbelin::imaging
