// Windows decodes the other common picture formats with its own imaging component (WIC), which
// Wine has too: the decoder reads the file's bytes, read once, from memory.
#include "platform/printing/picture_file_print.h"

#include "model/errors.h"
#include "platform/imaging/jpeg_decoder.h"
#include "platform/imaging/picture_file.h"
#include "platform/printing/picture_print.h"

#include <windows.h>

#include <wincodec.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orbelin::printing {
namespace {

// Owns one COM reference and releases it at the end of the scope; a copy would release the same
// reference twice, so copying is deleted. Out() gives a creating call the address to fill and does
// not release what is already there: use it once per object.
template <typename T>
class Com {
public:
    Com() = default;
    ~Com()
    {
        if (pointer_)
            pointer_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T** Out() { return &pointer_; }
    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }

private:
    T* pointer_ = nullptr;
};

// The endings are lower case with their dot, as RowOfName compares them; a format with a single
// ending repeats it in otherEnding. The container is what the decoder must report for the file's
// content.
struct FormatRow {
    const wchar_t* ending;
    const wchar_t* otherEnding;
    GUID container;
    const char* shownName;
    bool pages;  // whether its later frames are pages (TIFF) rather than an animation
};

// The table is static, so the row references RowOfName returns stay valid after the call.
const std::array<FormatRow, 5>& Formats()
{
    static const std::array<FormatRow, 5> rows{
        FormatRow{L".png", L".png", GUID_ContainerFormatPng, "PNG", false},
        FormatRow{L".bmp", L".bmp", GUID_ContainerFormatBmp, "BMP", false},
        FormatRow{L".gif", L".gif", GUID_ContainerFormatGif, "GIF", false},
        FormatRow{L".tif", L".tiff", GUID_ContainerFormatTiff, "TIFF", true},
        FormatRow{L".webp", L".webp", GUID_ContainerFormatWebp, "WebP", false},
    };
    return rows;
}

const FormatRow& RowOfName(const std::filesystem::path& path, const std::string& shown)
{
    // Only A to Z are lowered, which is enough for the endings in the table: “scan.TIFF” gives
    // “.tiff” and matches the TIFF row's otherEnding. A name without an extension gives an empty
    // ending, matches no row and throws.
    std::wstring ending = path.extension().wstring();
    for (wchar_t& c : ending)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    for (const FormatRow& row : Formats())
        if (ending == row.ending || ending == row.otherEnding)
            return row;
    throw Error(ORBELIN_TRANSLATABLE("Error", "The name of “%1” gives no picture format this program prints."), {shown},
                kWholeReason);
}

// The code is shown as an unsigned decimal, so E_FAIL (0x80004005) reads “HRESULT 2147500037”. A
// frame of zero width or height also ends here, with the success code of the call before it.
[[noreturn]] void FailDamaged(const FormatRow& row, const std::string& shown, HRESULT result)
{
    throw Error(ORBELIN_TRANSLATABLE("Error", "The %1 picture “%2” is damaged or incomplete (%3). Get the file again, "
                                              "then print it."),
                {row.shownName, shown, "HRESULT " + std::to_string(static_cast<unsigned long>(result))}, kWholeReason);
}

// COM for this thread while the picture is decoded, unless the thread has it already.
class ComForThread {
public:
    ComForThread() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComForThread()
    {
        // S_FALSE, for a thread already initialized in this mode, counts as success and needs its
        // CoUninitialize too. When the thread has COM in another mode the call fails; COM is
        // usable all the same, and there is nothing to undo.
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComForThread(const ComForThread&) = delete;
    ComForThread& operator=(const ComForThread&) = delete;

private:
    HRESULT result_;
};

std::vector<imaging::RgbPicture> Decode(const std::filesystem::path& path)
{
    const std::string shown = path.filename().string();
    const FormatRow& row = RowOfName(path, shown);
    // InitializeFromMemory does not copy these bytes and the decoder reads them on demand, so the
    // buffer must outlive the stream and the decoder: keep it declared before them.
    const imaging::FileBytes file = imaging::ReadPictureFile(path);
    // Declared before every interface pointer, so that it is destroyed after them and COM is still
    // there when they are released.
    const ComForThread com;
    Com<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.Out()))))
        throw Error(ORBELIN_TRANSLATABLE("Error", "This system cannot print pictures of this format."), {});
    Com<IWICStream> stream;
    // Each step runs only if the one before it succeeded, so result keeps the first failure and a
    // single check covers the chain.
    HRESULT result = factory->CreateStream(stream.Out());
    if (SUCCEEDED(result))
        result = stream->InitializeFromMemory(file.bytes.get(), static_cast<DWORD>(file.size));
    Com<IWICBitmapDecoder> decoder;
    GUID container{};
    if (SUCCEEDED(result))
        result = factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out());
    if (SUCCEEDED(result))
        result = decoder->GetContainerFormat(&container);
    // Judged by its content, not by its name.
    if (FAILED(result) || container != row.container)
        throw Error(ORBELIN_TRANSLATABLE("Error", "The file “%1” is not a %2 picture, though its name says so. Open it "
                                                  "with the program it belongs to and print it from there."),
                    {shown, row.shownName}, kWholeReason);
    // Formats without pages print their first frame only, as does a TIFF whose frames cannot be
    // counted.
    UINT frames = 1;
    if (row.pages && FAILED(decoder->GetFrameCount(&frames)))
        frames = 1;

    std::vector<imaging::RgbPicture> pages;
    int64_t pixels = 0;
    for (UINT index = 0; index < frames; ++index) {
        Com<IWICBitmapFrameDecode> frame;
        UINT width = 0, height = 0;
        result = decoder->GetFrame(index, frame.Out());
        if (SUCCEEDED(result))
            result = frame->GetSize(&width, &height);
        if (FAILED(result) || width == 0 || height == 0)
            FailDamaged(row, shown, result);
        // Added up over all pages and checked before this page's buffers are allocated: two pages
        // of 10000 x 7000 make 140 million pixels, so the second is refused. The product is
        // widened first because 70000 x 70000 would not fit in 32 bits.
        pixels += int64_t{width} * height;
        if (pixels > imaging::kMaxJpegPixels)
            throw Error(ORBELIN_TRANSLATABLE("Error", "The picture “%1” is too large to be printed (%2 x %3 pixels; at "
                                                      "most 134 million in all). Make it smaller in a picture editor, "
                                                      "then print it."),
                        {shown, std::to_string(width), std::to_string(height)}, kWholeReason);
        // Whatever the frame stores, palette, grey or colour, comes out as four bytes per pixel
        // with alpha not yet multiplied in, which the blending below needs.
        Com<IWICFormatConverter> converter;
        result = factory->CreateFormatConverter(converter.Out());
        if (SUCCEEDED(result))
            result = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                           0.0, WICBitmapPaletteTypeCustom);
        // The pixel limit above keeps stride * height within a UINT: 134 million pixels take about
        // 536 million bytes.
        const UINT stride = width * 4;
        const auto bgra = std::make_unique_for_overwrite<uint8_t[]>(std::size_t{stride} * height);
        if (SUCCEEDED(result))
            result = converter->CopyPixels(nullptr, stride, stride * height, bgra.get());
        if (FAILED(result))
            FailDamaged(row, shown, result);
        // Laid on white by each pixel's opacity.
        imaging::RgbPicture picture;
        picture.width = static_cast<int32_t>(width);
        picture.height = static_cast<int32_t>(height);
        picture.pixels = std::make_unique_for_overwrite<uint8_t[]>(picture.ByteCount());
        const uint8_t* in = bgra.get();
        uint8_t* out = picture.pixels.get();
        for (std::size_t pixel = 0; pixel < std::size_t{width} * height; ++pixel, in += 4) {
            // Reading channels 2, 1, 0 turns blue green red into red green blue, and adding 127
            // rounds to the nearest value. A channel of 100 at opacity 128 gives (12800 + 32385 +
            // 127) / 255 = 177; opacity 255 keeps the channel as it is, and 0 gives 255, white.
            const unsigned a = in[3];
            for (const int channel : {2, 1, 0})
                *out++ = static_cast<uint8_t>((in[channel] * a + 255U * (255U - a) + 127U) / 255U);
        }
        pages.push_back(std::move(picture));
    }
    return pages;
}

}  // namespace

void PrintPictureFileCopy(PrinterPort& printer, const std::function<void()>& processEvents, const std::u16string& path,
                          int32_t pageWidthMm, int32_t pageHeightMm)
{
    // Called for its exception, not its result: if the printer fails here, the file is not even
    // read.
    printer.DeviceResolution();
    // Decode returns only when all pages are in memory, so a damaged later page of a TIFF throws
    // before PrintPicturePages is entered.
    PrintPicturePages(printer, processEvents, Decode(std::filesystem::path(path)), pageWidthMm, pageHeightMm);
}

}  // namespace orbelin::printing
