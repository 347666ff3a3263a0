/*
 * Prints small generated JPEGs through a fake printer and checks the exact sequence of calls that
 * reaches it. Each row of a case table picks the picture, the page size and the calls that are to
 * fail; one parameterised test writes the file, prints it through the reporting wrapper, then
 * compares the recorded calls and the messages shown. The printer calls and the event callback are
 * logged in one list, so their order relative to each other is checked too. A separate test looks
 * at the drawn pixels, because the call list gives only a size and could not tell a clockwise turn
 * from an anticlockwise one.
 */
#include "platform/printing/picture_print.h"

#include "fake_printer_port.h"
#include "fakes/fake_ui.h"
#include "reported_copy.h"
#include "support/scratch_directory.h"
#include "support/test_jpeg.h"

#include <gtest/gtest.h>

namespace orbelin::printing {
namespace {

using testing::JpegKind;
using testing::Rgb;

enum class Picture { Landscape, Portrait, Missing, NotJpeg, DamagedPortrait, DamagedLandscape, ArithmeticLandscape };

// The top-left quarter red, the rest blue: shows which way a picture was turned.
Rgb MarkedCorner(int width, int height, int x, int y)
{
    // Halves are integer divisions: in a 40 x 30 picture, red covers x 0 to 19 and y 0 to 14.
    return x < width / 2 && y < height / 2 ? Rgb{230, 20, 20} : Rgb{20, 20, 230};
}

// The same kind gives the same bytes each time, which lets the test encode again to compare with
// what the printer received.
std::string PictureBytes(Picture picture)
{
    const auto encode = [](int width, int height) {
        return testing::EncodeJpeg(width, height, JpegKind::Colour,
                                   [=](int x, int y) { return MarkedCorner(width, height, x, y); });
    };
    switch (picture) {
    case Picture::Landscape:
        return encode(40, 30);
    case Picture::Portrait:
        return encode(30, 40);
    case Picture::NotJpeg:
        return "GIF89a, as far as anyone can tell";
    case Picture::DamagedPortrait: {
        // Losing the last 40 bytes leaves the header and its dimensions readable, so the fault
        // lies in the picture data and shows only once that is decoded.
        const std::string whole = encode(192, 256);
        return whole.substr(0, whole.size() - 40);
    }
    case Picture::DamagedLandscape: {
        const std::string whole = encode(256, 192);
        return whole.substr(0, whole.size() - 40);
    }
    case Picture::ArithmeticLandscape:
        // Same size and colours as Landscape, so a difference in the calls can come only from the
        // coding.
        return testing::EncodeJpeg(40, 30, JpegKind::Arithmetic,
                                   [](int x, int y) { return MarkedCorner(40, 30, x, y); });
    // The test writes no file for this kind, so the empty result is not used there.
    case Picture::Missing:
        break;
    }
    return {};
}

// These strings must stay above kCallCases: its initialiser copies them, and objects in one file
// are initialised in the order they are defined.
const QString kResolution = "DeviceResolution";
const QString kTitle = QString::fromStdU16String(u"SetTitle 图片打印 ");
const QString kBegin = "BeginDoc";
// Left, top, right, bottom, then the bitmap's size. The 40 x 30 picture turned is 30 x 40; filling
// the width of 4960 makes it 4960 * 4 / 3 = 6613 high, and 201 + 6613 = 6814 centres it on a page
// about 7015 high.
const QString kDrawTurned = "StretchDraw 0,201,4960,6814 30x40";
const QString kEvents = "ProcessEvents";
const QString kEnd = "EndDoc";
const QString kAbort = "Abort";

struct CallCase {
    const char* name;
    Picture picture;
    int32_t pageWidthMm, pageHeightMm;
    // Names of calls, without arguments, that are to fail; a failing call still appears in
    // expectedCalls.
    QStringList failing;
    // Compared as a whole, so an extra, missing or misplaced call fails the case. Abort is
    // expected once BeginDoc has been tried, even if BeginDoc itself failed, and not before.
    QStringList expectedCalls;
    bool drawsJpeg = false;  // the printer takes the picture's JPEG data as it is
};

const CallCase kCallCases[] = {
    {"Prints", Picture::Landscape, 210, 297, {}, {kResolution, kTitle, kBegin, kDrawTurned, kEvents, kEnd}},
    {"PortraitOnLandscapePageIsNotTurned",
     Picture::Portrait,
     297,
     210,
     {},
     {kResolution, kTitle, kBegin, "StretchDraw 1647,0,5367,4960 30x40", kEvents, kEnd}},
    {"NoPrinter", Picture::Landscape, 210, 297, {kResolution}, {kResolution}},
    {"TitleFails", Picture::Landscape, 210, 297, {"SetTitle"}, {kResolution, kTitle}},
    {"BeginDocFails", Picture::Landscape, 210, 297, {kBegin}, {kResolution, kTitle, kBegin, kAbort}},
    {"StretchDrawFails",
     Picture::Landscape,
     210,
     297,
     {"StretchDraw"},
     {kResolution, kTitle, kBegin, kDrawTurned, kAbort}},
    {"ProcessEventsFails",
     Picture::Landscape,
     210,
     297,
     {kEvents},
     {kResolution, kTitle, kBegin, kDrawTurned, kEvents, kAbort}},
    {"EndDocFails",
     Picture::Landscape,
     210,
     297,
     {kEnd},
     {kResolution, kTitle, kBegin, kDrawTurned, kEvents, kEnd, kAbort}},
    {"AbortFailsToo",
     Picture::Landscape,
     210,
     297,
     {kEnd, kAbort},
     {kResolution, kTitle, kBegin, kDrawTurned, kEvents, kEnd, kAbort}},
    {"MissingFile", Picture::Missing, 210, 297, {}, {kResolution}},
    {"NotAJpeg", Picture::NotJpeg, 210, 297, {}, {kResolution}},
    {"PageOfZeroMillimetres", Picture::Landscape, 0, 297, {}, {kResolution}},
    // Decoded only as it is drawn: the damage shows inside the job, which is cancelled.
    {"DamagedPictureNotTurned", Picture::DamagedPortrait, 210, 297, {}, {kResolution, kTitle, kBegin, kAbort}},
    // Decoded to be turned: the damage shows before any job exists.
    {"DamagedPictureToTurn", Picture::DamagedLandscape, 210, 297, {}, {kResolution}},
    // A printer that takes JPEG data gets the file's own, with the turn left to it.
    {"JpegDataTurned",
     Picture::Landscape,
     210,
     297,
     {},
     {kResolution, kTitle, kBegin, "DrawJpeg 0,201,4960,6814 turned 40x30", kEvents, kEnd},
     true},
    {"JpegDataUpright",
     Picture::Portrait,
     297,
     210,
     {},
     {kResolution, kTitle, kBegin, "DrawJpeg 1647,0,5367,4960 30x40", kEvents, kEnd},
     true},
    {"JpegDataFails",
     Picture::Landscape,
     210,
     297,
     {"DrawJpeg"},
     {kResolution, kTitle, kBegin, "DrawJpeg 0,201,4960,6814 turned 40x30", kAbort},
     true},
    // The data is checked before a job exists, turned or not.
    {"JpegDataDamaged", Picture::DamagedPortrait, 210, 297, {}, {kResolution}, true},
    // Arithmetic coding is not for every PDF reader: the pixels go instead.
    {"ArithmeticCodedGoesAsPixels",
     Picture::ArithmeticLandscape,
     210,
     297,
     {},
     {kResolution, kTitle, kBegin, kDrawTurned, kEvents, kEnd},
     true},
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name.
void PrintTo(const CallCase& c, std::ostream* out)
{
    *out << c.name;
}

class PrintPictureCopyCalls : public ::testing::TestWithParam<CallCase> {
protected:
    testing::ScratchDirectory folder;
    testing::FakePrinterPort printer;
    testing::FakeUi ui;
};

TEST_P(PrintPictureCopyCalls, FollowTheOrderAndReportAnyFailureOnce)
{
    const CallCase& c = GetParam();
    const std::string path = folder.File("picture.jpg");
    if (c.picture != Picture::Missing)
        testing::WriteFile(path, PictureBytes(c.picture));
    printer.failing = c.failing;
    printer.drawsJpeg = c.drawsJpeg;

    testing::PrintReportedCopy(
        printer, ui, [this] { printer.Record(kEvents); }, std::filesystem::path(path).u16string(), c.pageWidthMm,
        c.pageHeightMm);

    EXPECT_EQ(printer.calls, c.expectedCalls);
    // A failed EndDoc does not count as printed, since Abort then follows it as the last call.
    const bool printed = c.expectedCalls.last() == kEnd;
    // Exactly one message for a failure, also when Abort fails after EndDoc did.
    EXPECT_EQ(ui.messages, printed ? QStringList() : QStringList{testing::kCopyFailed});
    if (printed && c.expectedCalls.filter("DrawJpeg").size() == 1) {
        // The file's own bytes must arrive unchanged, even where the picture is to be turned.
        EXPECT_EQ(printer.drawnJpeg, PictureBytes(c.picture));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintPictureCopyCalls, ::testing::ValuesIn(kCallCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PrintPictureCopy, TurnedPictureReachesThePrinterTurnedClockwise)
{
    testing::ScratchDirectory folder;
    testing::FakePrinterPort printer;
    testing::FakeUi ui;
    const std::string path = folder.File("landscape.jpg");
    testing::WriteFile(path, PictureBytes(Picture::Landscape));

    testing::PrintReportedCopy(
        printer, ui, [] {}, std::filesystem::path(path).u16string(), 210, 297);

    // The red top-left corner of the picture is now at its top right.
    const imaging::Bitmap32& drawn = printer.drawnPicture;
    ASSERT_EQ(drawn.Width(), 30);
    ASSERT_EQ(drawn.Height(), 40);
    const auto redAt = [&](int x, int y) {
        const uint32_t pixel = drawn.Row(y)[x];  // 0xffRRGGBB
        // JPEG is lossy, so red is judged by wide margins around 230 and 20 rather than by
        // equality.
        return (pixel >> 16 & 0xff) > 150 && (pixel & 0xff) < 100;
    };
    // Turning clockwise takes (x, y) to (29 - y, x), so this point comes from (5, 4), inside the
    // red quarter; the next two come from (5, 24) and (35, 4), both blue.
    EXPECT_TRUE(redAt(25, 5));
    EXPECT_FALSE(redAt(5, 5));
    EXPECT_FALSE(redAt(25, 35));
}

}  // namespace
}  // namespace orbelin::printing
