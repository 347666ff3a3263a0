/*
 * Writes generated JPEGs into a scratch directory, some of them damaged or relabelled, and checks
 * what JpegPicture and the DecodeJpeg functions make of them. Source colours are compared with a
 * tolerance because the encoding is lossy, while two decodings are compared byte for byte. Loading
 * and decoding are separate steps: LoadFromFile is expected to give the size and to refuse a file
 * without a usable header, and a fault in the pixel data may surface only at DIBNeeded. A test
 * that expects a refusal therefore names the step it must come from, or runs both where either
 * will do.
 */
#include "platform/imaging/jpeg_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/imaging/rotate_bitmap32.h"
#include "support/jpeg_damage.h"
#include "support/scratch_directory.h"
#include "support/test_jpeg.h"

namespace orbelin::imaging {
namespace {

using testing::EncodeJpeg;
using testing::JpegKind;
using testing::Rgb;

constexpr Rgb kRed{230, 20, 20};
constexpr Rgb kBlue{20, 20, 230};

// Left half red, right half blue: an odd width, so rows carry padding.
Rgb Halves(int x, int /*y*/)
{
    // The edge lies at 16, a multiple of the 8-pixel JPEG block, so no block mixes the two colours
    // and the samples away from the edge stay close to the source.
    return x < 16 ? kRed : kBlue;
}
constexpr int kWidth = 33;
constexpr int kHeight = 17;

struct DecodeCase {
    const char* name;
    JpegKind kind;
    Rgb left, right;  // expected after decoding
};

// Weighted sum in thousandths, where the added 500 rounds to nearest. kRed gives (68770 + 11740 +
// 2280 + 500) / 1000 = 83 and kBlue gives 44, so the halves stay well apart even in grey.
Rgb Grey(Rgb c)
{
    const auto luma = static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114 + 500) / 1000);
    return {luma, luma, luma};
}

const DecodeCase kDecodeCases[] = {
    {"Colour", JpegKind::Colour, kRed, kBlue},
    {"Progressive", JpegKind::Progressive, kRed, kBlue},
    {"Greyscale", JpegKind::Greyscale, Grey(kRed), Grey(kBlue)},
    {"Cmyk", JpegKind::Cmyk, kRed, kBlue},
    {"CmykAdobeInverted", JpegKind::CmykAdobeInverted, kRed, kBlue},
    {"YcckAdobe", JpegKind::YcckAdobe, kRed, kBlue},
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

void ExpectPixelNear(const Bitmap24& bitmap, int x, int y, Rgb expected)
{
    // The bytes lie blue first, so the red of an Rgb is compared with pixel[2] and its blue with
    // pixel[0].
    const uint8_t* pixel = bitmap.Row(y) + x * 3;  // blue, green, red
    constexpr int kLossy = 12;
    EXPECT_NEAR(pixel[2], expected.r, kLossy) << "red at " << x << "," << y;
    EXPECT_NEAR(pixel[1], expected.g, kLossy) << "green at " << x << "," << y;
    EXPECT_NEAR(pixel[0], expected.b, kLossy) << "blue at " << x << "," << y;
}

class JpegDecodeTest : public ::testing::TestWithParam<DecodeCase> {
protected:
    testing::ScratchDirectory folder;
};

TEST_P(JpegDecodeTest, DecodesTo24BitBgrWithPaddedRows)
{
    const DecodeCase& c = GetParam();
    const std::string path = folder.File("picture.jpg");
    testing::WriteFile(path, EncodeJpeg(kWidth, kHeight, c.kind, Halves));

    JpegPicture picture;
    picture.LoadFromFile(path);
    EXPECT_EQ(picture.Width(), kWidth);
    EXPECT_EQ(picture.Height(), kHeight);

    const Bitmap24& bitmap = picture.Bitmap();
    ASSERT_EQ(bitmap.Width(), kWidth);
    ASSERT_EQ(bitmap.Height(), kHeight);
    // 33 pixels of 3 bytes take 99 bytes, rounded up to a multiple of four: 100. Byte 99 of a row
    // is thus its only padding byte, which must be zero.
    ASSERT_EQ(bitmap.Stride(), 100u);
    // Rows 0, 8 and 16: both ends and the middle, so a picture decoded upside down or cut short in
    // its last row has no place to hide behind a single sample.
    for (int y : {0, kHeight / 2, kHeight - 1}) {
        ExpectPixelNear(bitmap, 4, y, c.left);
        ExpectPixelNear(bitmap, kWidth - 4, y, c.right);
        EXPECT_EQ(bitmap.Row(y)[99], 0) << "padding of row " << y;
    }
}

// The same table decoded to 4-byte pixels: exactly the 24-bit decoding's colours, each pixel
// opaque, and decoded turned exactly as the upright pixels turn (17 rows: a band and one more).
TEST_P(JpegDecodeTest, DecodesTo32BitWordsInTheSameColoursUprightAndTurned)
{
    const std::string jpeg = EncodeJpeg(kWidth, kHeight, GetParam().kind, Halves);
    const auto* data = reinterpret_cast<const uint8_t*>(jpeg.data());
    const Bitmap24 bgr = DecodeJpeg(data, jpeg.size());

    const Bitmap32 words = DecodeJpeg32(data, jpeg.size());
    ASSERT_EQ(words.Width(), kWidth);
    ASSERT_EQ(words.Height(), kHeight);
    // Pixels of four bytes need no padding, so a row is exactly 132 bytes.
    ASSERT_EQ(words.Stride(), 4u * kWidth);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* pixel = bgr.Row(y) + x * 3;
            // No tolerance here: the reference is the 24-bit decoding of the same bytes, not the
            // source colours, so the encoding loss is the same on both sides.
            ASSERT_EQ(words.Row(y)[x], Bitmap32::Pixel(pixel[2], pixel[1], pixel[0])) << "at " << x << "," << y;
        }

    // The copy is turned after decoding and serves as the reference for the picture that
    // DecodeJpeg32 turns while decoding.
    Bitmap32 expected = words;
    RotateBitmap90(expected);
    const Bitmap32 turned = DecodeJpeg32(data, jpeg.size(), true);
    // Width and height swap, 17 by 33. They are asserted first because the memcmp below takes its
    // length from the expected bitmap and must not run past the other.
    ASSERT_EQ(turned.Width(), kHeight);
    ASSERT_EQ(turned.Height(), kWidth);
    EXPECT_EQ(0, std::memcmp(turned.Bits(), expected.Bits(), expected.ByteCount()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegDecodeTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& param) { return std::string(param.param.name); });

class JpegPictureTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = folder.File(name);
        testing::WriteFile(path, bytes);
        return path;
    }
    testing::ScratchDirectory folder;
    // Encoded anew for each test, as the framework builds a fresh fixture every time; tests that
    // patch the bytes work on a copy.
    const std::string jpeg = EncodeJpeg(kWidth, kHeight, JpegKind::Colour, Halves);
};

TEST_F(JpegPictureTest, FilesThatAreNotPicturesFailToLoad)
{
    JpegPicture picture;
    // A file that cannot be opened and a file that is no picture are told apart by the type of the
    // error.
    EXPECT_THROW(picture.LoadFromFile(folder.File("missing.jpg")), FileOpenError);
    EXPECT_THROW(picture.LoadFromFile(Write("empty.jpg", "")), JpegError);
    EXPECT_THROW(picture.LoadFromFile(Write("text.jpg", "This is a letter, not a picture.\n")), JpegError);
    // The cut falls so early that loading itself must fail, without DIBNeeded being called.
    EXPECT_THROW(picture.LoadFromFile(Write("header-cut.jpg", jpeg.substr(0, 40))), JpegError);
}

// Red and green hold the position itself, so in a 256 by 192 picture no two source pixels are
// equal and the casts lose nothing. Pixel (5, 3) is {5, 3, 6}.
Rgb Gradient(int x, int y)
{
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)};
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DamagedJpeg : public JpegPictureTest,
                    public ::testing::WithParamInterface<std::tuple<JpegKind, testing::JpegDamage>> {};

TEST_P(DamagedJpeg, DecodesOnlyWhenEveryPixelIsThere)
{
    const auto& [kind, damage] = GetParam();
    // Large enough that most of the file is pixel data, so the cuts fall behind the header.
    const std::string intact = EncodeJpeg(256, 192, kind, Gradient);
    // The intact decoding gets a picture of its own, so loading the damaged file below cannot
    // replace what it is compared with.
    JpegPicture original;
    original.LoadFromFile(Write("intact.jpg", intact));
    const Bitmap24& expected = original.Bitmap();

    JpegPicture picture;
    const std::string damaged = damage.apply(intact);
    const std::string path = Write("damaged.jpg", damaged);
    // Decoded to 4-byte pixels and turned as they arrive, as printing decodes.
    const auto decodeTurned = [](const std::string& bytes) {
        return DecodeJpeg32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
    };
    // The damage entry itself says which outcome is right. Both ways of decoding have to agree on
    // it, the upright one from a file and the turned one from memory.
    if (!damage.decodes) {
        // Both calls stand in one statement because the damage may show either in the header on
        // loading or later in the pixel data.
        EXPECT_THROW(picture.LoadFromFile(path); picture.DIBNeeded(), JpegError);
        EXPECT_THROW(decodeTurned(damaged), JpegError);
        return;
    }
    picture.LoadFromFile(path);
    const Bitmap24& decoded = picture.Bitmap();
    ASSERT_EQ(decoded.ByteCount(), expected.ByteCount());
    // Damage that is tolerated must not change a single byte, so a picture with a patched-up or
    // grey area does not pass.
    EXPECT_EQ(0, std::memcmp(decoded.Bits(), expected.Bits(), expected.ByteCount()));
    const Bitmap32 turned = decodeTurned(damaged), expectedTurned = decodeTurned(intact);
    ASSERT_EQ(turned.ByteCount(), expectedTurned.ByteCount());
    EXPECT_EQ(0, std::memcmp(turned.Bits(), expectedTurned.Bits(), expectedTurned.ByteCount()));
}

// Combine pairs both kinds with each damage in the table. The test name joins the two, Baseline or
// Progressive followed by the damage's name, so damage names must be unique and fit for a test
// name.
INSTANTIATE_TEST_SUITE_P(Files, DamagedJpeg,
                         ::testing::Combine(::testing::Values(JpegKind::Colour, JpegKind::Progressive),
                                            ::testing::ValuesIn(testing::kJpegDamages)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param) == JpegKind::Colour ? "Baseline"
                                                                                             : "Progressive") +
                                    std::get<1>(param.param).name;
                         });

TEST_F(JpegPictureTest, ArithmeticCodedPictureThatEndsEarlyIsRefused)
{
    // Arithmetic decoding pads what is missing with zeros without a warning, so the end of
    // the file is all there is to go by.
    const std::string intact = EncodeJpeg(256, 192, JpegKind::Arithmetic, Gradient);
    JpegPicture picture;
    picture.LoadFromFile(Write("intact.jpg", intact));
    // The intact file comes first, to show that the refusals below are due to the cut and not to
    // arithmetic coding as such.
    EXPECT_NO_THROW(picture.DIBNeeded());
    // The second size drops only the last two bytes, the length of the end-of-image marker that
    // closes a JPEG. That must be refused as well, although no pixel data is missing.
    for (const std::size_t size : {intact.size() * 2 / 3, intact.size() - 2}) {
        // Loading a cut file is expected to succeed, since its header is whole; an error thrown
        // here would fail the test.
        picture.LoadFromFile(Write("cut.jpg", intact.substr(0, size)));
        EXPECT_THROW(picture.DIBNeeded(), JpegError) << size << " of " << intact.size() << " bytes";
    }
}

TEST_F(JpegPictureTest, PictureOfMoreScansThanTheLimitIsNotDecoded)
{
    // The limit itself is still allowed and one more is not, so an off-by-one in either direction
    // fails.
    for (const int scans : {kMaxJpegScans, kMaxJpegScans + 1}) {
        JpegPicture picture;
        picture.LoadFromFile(Write("scans.jpg", testing::EncodeJpegInScans(kWidth, kHeight, scans, Halves)));
        if (scans > kMaxJpegScans) {
            EXPECT_THROW(picture.DIBNeeded(), JpegError);
            continue;
        }
        const Bitmap24& bitmap = picture.Bitmap();
        // The decoded halves are expected as greys, about 83 on the left and 44 on the right in
        // all three channels.
        ExpectPixelNear(bitmap, 4, kHeight / 2, Grey(kRed));
        ExpectPixelNear(bitmap, kWidth - 4, kHeight / 2, Grey(kBlue));
    }
}

TEST_F(JpegPictureTest, HeaderClaimingTooManyPixelsIsRefusedOnLoad)
{
    struct Claim {
        int width, height;
        bool accepted;
    };
    // 12000 by 8000 is 96 million pixels and must pass, as must a narrow picture 30000 high. 60000
    // by 60000 is 3.6 billion, more than a signed 32-bit product can hold, so a check that
    // multiplied in int could miss it.
    const Claim claims[] = {{12000, 8000, true}, {1, 30000, true}, {60000, 60000, false}, {65535, 65535, false}};
    for (const Claim& claim : claims) {
        std::string patched = jpeg;
        // Only the size in the header changes and the pixel data stays that of 33 by 17. The
        // accepted claims are therefore loaded but not decoded.
        testing::PatchFrameSize(patched, claim.width, claim.height);
        JpegPicture picture;
        const std::string path = Write("claim.jpg", patched);
        if (claim.accepted) {
            picture.LoadFromFile(path);
            EXPECT_EQ(picture.Width(), claim.width);
            EXPECT_EQ(picture.Height(), claim.height);
        } else {
            EXPECT_THROW(picture.LoadFromFile(path), JpegError) << claim.width << "x" << claim.height;
        }
    }
}

TEST_F(JpegPictureTest, FileLargerThanAnyPictureIsRefusedUnread)
{
    // A picture at its start, and then more than a gigabyte: sparse, so it costs no disk.
    const std::string path = Write("huge.jpg", jpeg);
    // One byte over the limit. The file still starts with a valid header, so its content gives no
    // reason for a refusal on loading and the size has to.
    std::filesystem::resize_file(path, kMaxJpegFileBytes + 1);
    JpegPicture picture;
    EXPECT_THROW(picture.LoadFromFile(path), JpegError);
}

#ifndef _WIN32
TEST_F(JpegPictureTest, OnlyRegularFilesAreReadAndNothingWaits)
{
    // Opening a FIFO that no one writes to would wait for ever, and a device never ends.
    const std::string fifo = folder.File("fifo.jpg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string directory = folder.File("directory.jpg");
    std::filesystem::create_directory(directory);
    const std::string link = folder.File("link.jpg");
    // A link to a regular file must load, so the check has to look at what the path leads to and
    // not at the link itself.
    std::filesystem::create_symlink(Write("picture.jpg", jpeg), link);
    const std::string dangling = folder.File("dangling.jpg");
    std::filesystem::create_symlink(folder.File("gone.jpg"), dangling);

    struct Case {
        std::string path;
        bool loads;
        const char* reason;  // found in the error's text
    };
    const Case cases[] = {{fifo, false, "is not a regular file"},
                          {directory, false, "is not a regular file"},
                          {"/dev/zero", false, "is not a regular file"},
                          {"/dev/null", false, "is not a regular file"},
                          {dangling, false, "No such file"},
                          {link, true, ""}};
    for (const Case& c : cases) {
        JpegPicture picture;
        if (c.loads) {
            picture.LoadFromFile(c.path);
            EXPECT_EQ(picture.Height(), kHeight) << c.path;
            continue;
        }
        // Written out instead of EXPECT_THROW because the text of the error is checked too, not
        // only its type.
        try {
            picture.LoadFromFile(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const FileOpenError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}
#endif

TEST_F(JpegPictureTest, LoadsFromAUtf16Path)
{
    // Named in UTF-8 through char8_t: a plain std::string is not taken as UTF-8 on Windows.
    const std::filesystem::path path = std::filesystem::path(folder.File("")) / u8"\u56FE\u7247.jpg";  // 图片.jpg
    testing::WriteFile(path, jpeg);
    // This picks the overload that takes UTF-16. With characters outside ASCII in the name, a
    // conversion that narrows each unit to a byte would not find the file.
    const std::u16string wide = path.u16string();
    JpegPicture picture;
    picture.LoadFromFile(wide);
    EXPECT_EQ(picture.Height(), kHeight);
}

TEST_F(JpegPictureTest, AssignedBitmapReplacesThePicture)
{
    JpegPicture picture;
    picture.LoadFromFile(Write("picture.jpg", jpeg));
    // Rows of 2 pixels use 6 bytes, so the loop over i stops at 6 and leaves the padding alone.
    // The values run from 0 to 45 and are all different.
    Bitmap24 tall(2, 5);
    for (int y = 0; y < 5; ++y)
        for (int i = 0; i < 6; ++i)
            tall.Row(y)[i] = static_cast<uint8_t>(y * 10 + i);
    // Copied before the move, after which tall may no longer be read.
    const Bitmap24 expected = tall;

    picture.Assign(std::move(tall));
    // The loaded picture was 33 by 17, so a size kept from the old header would show here.
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 5);
    const Bitmap24& bitmap = picture.Bitmap();
    ASSERT_EQ(bitmap.ByteCount(), expected.ByteCount());
    EXPECT_EQ(0, std::memcmp(bitmap.Bits(), expected.Bits(), expected.ByteCount()));
}

}  // namespace
}  // namespace orbelin::imaging
