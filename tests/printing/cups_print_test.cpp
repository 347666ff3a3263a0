// Pictures printed through the PDF-to-CUPS printer port on a real CUPS scheduler, checked on
// the rasterised page that reached the printer.
#include "fakes/fake_ui.h"
#include "model/picture_geometry.h"
#include "platform/printing/cups_submit.h"
#include "platform/printing/pdf_to_cups_printer_port.h"
#include "platform/printing/picture_print.h"
#include "platform/printing/spooled_jobs.h"
#include "reported_copy.h"
#include "support/private_cups.h"
#include "support/scratch_directory.h"
#include "support/suite_cups.h"
#include "support/test_jpeg.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace orbelin::printing {
namespace {

using testing::PrivateCups;
using testing::Rgb;

constexpr int kPrinterDpi = 1200;  // what Qt reports for any CUPS queue in high resolution
constexpr int kMarginPoints = 6;   // the capture printer's printable area, see capture.ppd
// At 72 dpi one raster pixel is one point, so the margin of 6 points is 6 pixels.
constexpr int kRasterDpi = 72;

const QString kTitle = QString::fromStdU16String(u"图片打印 ");
const QString kMessage = testing::kCopyFailed;

// Raster pixels (at kRasterDpi) of the page, from the paper's corner; right and bottom exclusive.
struct Box {
    double left, top, right, bottom;
};

// Device pixels count from the printable area's corner and raster pixels from the paper's, so the
// margin is added first. For example, device pixel 1200 is one inch in: (6 / 72 + 1200 / 1200) *
// 72 = 78.
Box ExpectedBox(const model::DeviceRect& rect, const QImage& page)
{
    const auto toRaster = [](int devicePixels) {
        return (kMarginPoints / 72.0 + double(devicePixels) / kPrinterDpi) * kRasterDpi;
    };
    // The page size in the hand-over ignores the paper: what falls beyond it is cut off.
    return {toRaster(rect.Left), toRaster(rect.Top), std::min(toRaster(rect.Right), double(page.width())),
            std::min(toRaster(rect.Bottom), double(page.height()))};
}

// Finds the smallest box around everything that is not nearly white. Both picture colours have a
// channel of about 20, well under 200, while white paper has 255 in all three. On a blank page the
// start values remain, with left and top at the page's size and right and bottom at 0, so the
// comparison with an expected box fails.
Box InkBox(const QImage& page)
{
    int left = page.width(), top = page.height(), right = 0, bottom = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 200) {
                left = std::min(left, x);
                top = std::min(top, y);
                // One past the pixel, because right and bottom are exclusive.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    return {double(left), double(top), double(right), double(bottom)};
}

// Which quarters of the box are red: "top-left", "top-right", ... for the picture's marked corner.
QStringList RedQuarters(const QImage& page, const Box& box)
{
    QStringList red;
    // Samples the middle of each quarter, away from the colour borders, where JPEG loss and
    // scaling mix red and blue.
    for (const auto& [name, fx, fy] : {std::tuple{"top-left", 0.25, 0.25}, std::tuple{"top-right", 0.75, 0.25},
                                       std::tuple{"bottom-left", 0.25, 0.75}, std::tuple{"bottom-right", 0.75, 0.75}}) {
        const QRgb pixel =
            page.pixel(int(box.left + fx * (box.right - box.left)), int(box.top + fy * (box.bottom - box.top)));
        // Red is drawn as 230, 20, 20 and blue as 20, 20, 230, so these bounds leave room for the
        // shifts of compression and rasterising.
        if (qRed(pixel) > 150 && qBlue(pixel) < 100)
            red.append(QString::fromLatin1(name));
    }
    return red;
}

// Only one quarter is red, so turning or mirroring the picture moves it to another corner. In an
// 80 by 60 picture it covers x below 40 and y below 30.
Rgb MarkedCorner(int width, int height, int x, int y)
{
    return x < width / 2 && y < height / 2 ? Rgb{230, 20, 20} : Rgb{20, 20, 230};
}

// Jobs of earlier tests stay in the scheduler's count. Tests therefore note JobCount first and
// compare against that, and those that take the default queue away put it back at the end.
class PrintingOnCups : public testing::SuiteCups<> {
protected:
    std::u16string WritePicture(const std::string& name, int width, int height)
    {
        const std::string path = folder.File(name);
        testing::WriteFile(path, testing::EncodeJpeg(width, height, testing::JpegKind::Colour,
                                                     [=](int x, int y) { return MarkedCorner(width, height, x, y); }));
        return std::filesystem::path(path).u16string();
    }
    void Print(const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm)
    {
        testing::PrintReportedCopy(
            printer, ui, [] { QCoreApplication::processEvents(); }, path, pageWidthMm, pageHeightMm);
    }
    // Prints one picture and checks the page against the placement the geometry gives.
    void ExpectPlacedAsComputed(int width, int height, int32_t pageWidthMm, int32_t pageHeightMm,
                                const QString& redQuarter)
    {
        // WaitForCapturedJobs takes the total to wait for, not the number of new jobs, hence
        // jobsBefore + 1 below.
        const int jobsBefore = cups->JobCount();
        Print(WritePicture("picture.jpg", width, height), pageWidthMm, pageHeightMm);
        // Checked before waiting: a reported failure means that no job is coming.
        ASSERT_EQ(ui.messages, QStringList());
        const auto jobs = cups->WaitForCapturedJobs(jobsBefore + 1);
        ASSERT_EQ(jobs.size(), jobsBefore + 1);

        const QImage page = testing::RasterisePdf(jobs.last().pdfPath, kRasterDpi);
        // Gets the picture's size as it is in the file, before any turn; the placement accounts
        // for the turn. The page is measured against this function's result, so a change in its
        // rules moves the expected box as well.
        const model::PicturePlacement placement =
            model::PlacePicture(pageWidthMm, pageHeightMm, kPrinterDpi, kPrinterDpi, width, height);
        const Box expected = ExpectedBox(placement.rect, page);
        const Box ink = InkBox(page);
        // The tolerance is one raster pixel, 1/72 inch, for edges that fall between pixels.
        EXPECT_NEAR(ink.left, expected.left, 1.0);
        EXPECT_NEAR(ink.top, expected.top, 1.0);
        EXPECT_NEAR(ink.right, expected.right, 1.0);
        EXPECT_NEAR(ink.bottom, expected.bottom, 1.0);
        // The list must hold exactly this quarter, so a picture turned the wrong way fails even
        // when its box is right.
        EXPECT_EQ(RedQuarters(page, ink), QStringList{redQuarter});
    }

    testing::ScratchDirectory folder;
    PdfToCupsPrinterPort printer;
    testing::FakeUi ui;
};

// The picture is wider than tall and the page taller than wide, so it is turned to 60 by 80. That
// ratio of 0.75 is above the page's 210 / 297 = 0.71, which makes the width the limit. A turn the
// other way would put the red quarter bottom left.
TEST_F(PrintingOnCups, LandscapePictureOnA4IsTurnedClockwiseToFillTheWidth)
{
    // Turned, the picture's red top-left corner lies top right.
    ExpectPlacedAsComputed(80, 60, 210, 297, "top-right");
}

// The shapes differ here too, but a tall picture on a wide page is not turned, so the red quarter
// stays top left.
TEST_F(PrintingOnCups, PortraitPictureOnLandscapePageStaysUprightAndCentred)
{
    ExpectPlacedAsComputed(40, 160, 297, 210, "top-left");
}

TEST_F(PrintingOnCups, EachCopyIsOneJobTitledForTheQueue)
{
    const int jobsBefore = cups->JobCount();
    const std::u16string picture = WritePicture("copy.jpg", 40, 30);
    Print(picture, 210, 297);
    Print(picture, 210, 297);

    const auto jobs = cups->WaitForCapturedJobs(jobsBefore + 2);
    ASSERT_EQ(jobs.size(), jobsBefore + 2);
    // Starts at jobsBefore to skip the jobs of earlier tests.
    for (int i = jobsBefore; i < jobs.size(); ++i)
        EXPECT_EQ(jobs[i].title, kTitle);
    // Asked again after the wait, so that a job beyond the two expected would be noticed.
    EXPECT_EQ(cups->JobCount(), jobsBefore + 2);
    EXPECT_EQ(ui.messages, QStringList());
}

// The batch follows each copy's job in the scheduler: the queue and the scheduler's number.
TEST_F(PrintingOnCups, EachCopyIsRecordedWithTheQueueAndTheSchedulersNumber)
{
    const int jobsBefore = cups->JobCount();
    const std::u16string picture = WritePicture("copy.jpg", 40, 30);
    TakeSpooledJobs();  // what earlier tests left
    Print(picture, 210, 297);
    Print(picture, 210, 297);
    ASSERT_EQ(ui.messages, QStringList());

    const auto jobs = cups->WaitForCapturedJobs(jobsBefore + 2);
    ASSERT_EQ(jobs.size(), jobsBefore + 2);
    // The records must come in the order of printing, each with the number the scheduler gave that
    // job.
    const std::vector<model::SpooledJob> expected{{u"capture", jobs[jobsBefore].id},
                                                  {u"capture", jobs[jobsBefore + 1].id}};
    // Taking the records also empties the list, so a second call right after it finds nothing.
    EXPECT_EQ(TakeSpooledJobs(), expected);
    EXPECT_EQ(TakeSpooledJobs(), std::vector<model::SpooledJob>()) << "taken once";
}

TEST_F(PrintingOnCups, AbortedJobLeavesNothingPrintedAndThePrinterUsable)
{
    // Qt's own abort does not stop a CUPS job: the adapter must.
    const int jobsBefore = cups->JobCount();
    const Resolution resolution = printer.DeviceResolution();
    EXPECT_EQ(resolution.dpiX, kPrinterDpi);
    EXPECT_EQ(resolution.dpiY, kPrinterDpi);
    imaging::Bitmap32 picture(4, 3);
    // Fills all three rows in one go, 4 * 3 = 12 pixels from the first row's start, which relies
    // on the rows lying one after another without padding.
    std::fill(picture.Row(0), picture.Row(0) + 4 * 3, imaging::Bitmap32::Pixel(0, 0, 0));
    // The job is begun and drawn on but never ended, so Abort meets a document in progress.
    printer.BeginDoc();
    printer.StretchDraw({0, 0, 400, 300}, picture);
    printer.Abort();
    EXPECT_EQ(cups->JobCount(), jobsBefore);

    // Uses the same port object again: Abort must leave it ready for a new document.
    Print(WritePicture("after.jpg", 40, 30), 210, 297);
    EXPECT_EQ(cups->WaitForCapturedJobs(jobsBefore + 1).size(), jobsBefore + 1);
    EXPECT_EQ(ui.messages, QStringList());
}

TEST_F(PrintingOnCups, WithoutDefaultPrinterNothingIsPrintedEvenWithOtherQueues)
{
    // `false` adds the queue without making it the default, so a queue exists that printing could
    // wrongly fall back to.
    cups->AddCaptureQueue("spare", false);
    cups->RemoveQueue("capture");
    ASSERT_EQ(cups->DefaultQueue(), QString());
    const int jobsBefore = cups->JobCount();

    Print(WritePicture("picture.jpg", 40, 30), 210, 297);
    Print(WritePicture("picture.jpg", 40, 30), 210, 297);

    // One message for each try: the first failure doesn't silence the second.
    EXPECT_EQ(ui.messages, (QStringList{kMessage, kMessage}));
    EXPECT_EQ(cups->JobCount(), jobsBefore);
    // Puts back the queue and the default that the other tests print to.
    cups->RemoveQueue("spare");
    cups->AddCaptureQueue("capture", true);
}

// The name a batch's journal gives for its printer: the default queue, or none.
TEST_F(PrintingOnCups, TheDefaultPrinterIsNamedAndWithoutOneTheNameIsEmpty)
{
    EXPECT_EQ(printing::DefaultDestinationName(), "capture");
    // With "spare" still present, an empty name shows that no other queue is named in the
    // default's place.
    cups->AddCaptureQueue("spare", false);
    cups->RemoveQueue("capture");
    EXPECT_EQ(printing::DefaultDestinationName(), QString());
    cups->RemoveQueue("spare");
    cups->AddCaptureQueue("capture", true);
}

// Two different failures, one in the file's content and one in the page size, must end in the same
// message, and neither may reach the scheduler.
TEST_F(PrintingOnCups, FileThatIsNotAJpegOrPageOfZeroGivesTheMessageAndNoJob)
{
    // The name ends in .jpg, so only the content can give the file away.
    const std::string text = folder.File("letter.jpg");
    testing::WriteFile(text, "Dear printer, this is not a picture.\n");
    const int jobsBefore = cups->JobCount();

    Print(std::filesystem::path(text).u16string(), 210, 297);
    // The picture itself is good; the page width of 0 is what makes this copy fail.
    Print(WritePicture("picture.jpg", 40, 30), 0, 297);

    EXPECT_EQ(ui.messages, (QStringList{kMessage, kMessage}));
    EXPECT_EQ(cups->JobCount(), jobsBefore);
}

}  // namespace
}  // namespace orbelin::printing
