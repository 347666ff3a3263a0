// The check that lets a picture's own JPEG data go to the printer: how the data is coded, and
// that it refuses exactly what decoding refuses.
#include "platform/imaging/jpeg_decoder.h"
#include "support/jpeg_damage.h"
#include "support/test_jpeg.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelin::imaging {
namespace {

using testing::EncodeJpeg;
using testing::JpegKind;
using testing::Rgb;

Rgb Gradient(int x, int y)
{
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)};
}

JpegCheck Check(const std::string& jpeg)
{
    return CheckJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
}

bool Decodes(const std::string& jpeg)
{
    try {
        DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
        return true;
    } catch (const JpegError&) {
        return false;
    }
}

// Sets the colour transform in the file's Adobe marker.
std::string WithAdobeTransform(std::string jpeg, char transform)
{
    const std::size_t marker = jpeg.find("Adobe");
    jpeg.at(marker + 11) = transform;  // after the name, the version and two flag words
    return jpeg;
}

struct CheckCase {
    const char* name;
    JpegKind kind;
    int adobeTransform;  // patched into the Adobe marker; -1 leaves the file as it is
    bool embeddable;
    JpegColours colours;
    bool transformed, inverted;
};

const CheckCase kCheckCases[] = {
    {"Colour", JpegKind::Colour, -1, true, JpegColours::Rgb, true, false},
    {"Progressive", JpegKind::Progressive, -1, true, JpegColours::Rgb, true, false},
    {"Greyscale", JpegKind::Greyscale, -1, true, JpegColours::Grey, false, false},
    {"Cmyk", JpegKind::Cmyk, -1, true, JpegColours::Cmyk, false, false},
    {"CmykAdobeInverted", JpegKind::CmykAdobeInverted, -1, true, JpegColours::Cmyk, false, true},
    {"YcckAdobe", JpegKind::YcckAdobe, -1, true, JpegColours::Cmyk, true, true},
    // A reader follows the marker, libjpeg takes CMYK: the two would differ.
    {"CmykMarkedAsYcbcr", JpegKind::CmykAdobeInverted, 1, false, JpegColours::Rgb, false, false},
    {"Arithmetic", JpegKind::Arithmetic, -1, false, JpegColours::Rgb, false, false},
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class JpegCheckKinds : public ::testing::TestWithParam<CheckCase> {};

TEST_P(JpegCheckKinds, SaysHowTheDataIsCodedAndWhetherAPageCanCarryIt)
{
    const CheckCase& c = GetParam();
    std::string jpeg = EncodeJpeg(40, 24, c.kind, Gradient);
    if (c.adobeTransform >= 0)
        jpeg = WithAdobeTransform(jpeg, static_cast<char>(c.adobeTransform));

    const JpegCheck check = Check(jpeg);
    EXPECT_EQ(check.width, 40);
    EXPECT_EQ(check.height, 24);
    EXPECT_EQ(check.embeddable, c.embeddable);
    if (!c.embeddable)
        return;
    EXPECT_EQ(check.colours, c.colours);
    EXPECT_EQ(check.transformed, c.transformed);
    EXPECT_EQ(check.inverted, c.inverted);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegCheckKinds, ::testing::ValuesIn(kCheckCases),
                         [](const auto& param) { return std::string(param.param.name); });

// In both codings that go to the printer as they are, the check passes exactly the files that
// decode, and refuses the others as decoding does.
class JpegCheckDamage : public ::testing::TestWithParam<std::tuple<JpegKind, testing::JpegDamage>> {};

TEST_P(JpegCheckDamage, PassesExactlyWhatDecodes)
{
    const auto& [kind, damage] = GetParam();
    const std::string damaged = damage.apply(EncodeJpeg(256, 192, kind, Gradient));
    if (Decodes(damaged))
        EXPECT_TRUE(Check(damaged).embeddable);
    else
        EXPECT_THROW(Check(damaged), JpegError);
}

INSTANTIATE_TEST_SUITE_P(Files, JpegCheckDamage,
                         ::testing::Combine(::testing::Values(JpegKind::Colour, JpegKind::Progressive),
                                            ::testing::ValuesIn(testing::kJpegDamages)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param) == JpegKind::Colour ? "Baseline"
                                                                                             : "Progressive") +
                                    std::get<1>(param.param).name;
                         });

TEST(JpegCheck, RefusesMoreScansThanTheLimitAndWhatIsNoPicture)
{
    EXPECT_TRUE(Check(testing::EncodeJpegInScans(33, 17, kMaxJpegScans, Gradient)).embeddable);
    EXPECT_THROW(Check(testing::EncodeJpegInScans(33, 17, kMaxJpegScans + 1, Gradient)), JpegError);
    EXPECT_THROW(Check("This is a letter, not a picture.\n"), JpegError);
    std::string huge = EncodeJpeg(16, 16, JpegKind::Colour, Gradient);
    testing::PatchFrameSize(huge, 60000, 60000);
    EXPECT_THROW(Check(huge), JpegError);
}

}  // namespace
}  // namespace orbelin::imaging
