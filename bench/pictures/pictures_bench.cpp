// Figures for picture printing:
// - RotateBitmap90 on 6000 x 4000 and 12000 x 8000 pictures, 24-bit and 4-byte pixels, next to a
//   straightforward pixel-by-pixel turn and to memcpy of the same bytes (into a new buffer and a
//   warm one);
// - one copy of a 6000 x 4000 landscape JPEG printed on A4 through the PDF-to-CUPS printer port
//   to a file-device queue of a private CUPS scheduler, next to decoding the same file alone and to
//   the floor for it (check the data, put the file's bytes in a one-page PDF, hand it over):
//   wall time and peak memory, each the median of runs in processes of their own;
// - the same copy as pixels, as pictures go that a PDF reader may not take as JPEG data
//   (PrintPictureCopy through a PDF-to-CUPS port that takes no JPEG data), next to the 24-bit
//   pixel path it replaced (24-bit decode, RotateBitmap90, Qt drawing BGR888), with the time before
//   the job, in drawing and in ending it;
// - the same file turned by the tools people would use instead, where they are installed:
//   `vips rot`, `convert -rotate 90`, and `lp` through the scheduler's own image filter.
#include "model/picture_geometry.h"
#include "platform/imaging/jpeg_picture.h"
#include "platform/imaging/picture_file.h"
#include "platform/imaging/rotate_bitmap.h"
#include "platform/imaging/rotate_bitmap32.h"
#include "platform/printing/cups_submit.h"
#include "platform/printing/pdf_page_writer.h"
#include "platform/printing/pdf_to_cups_printer_port.h"
#include "platform/printing/picture_file_print.h"
#include "platform/printing/picture_print.h"
#include "platform/printing/spool_file.h"
#include "support/private_cups.h"
#include "support/scratch_directory.h"
#include "support/test_jpeg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
using orbelin::imaging::Bitmap24;
using orbelin::imaging::Bitmap32;

namespace {

constexpr int kRuns = 5;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double MedianMs(const std::function<void()>& prepare, const std::function<void()>& measured)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const auto start = Clock::now();
        measured();
        runs.push_back(Ms(start));
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The process's own peak resident memory. Not getrusage: across exec Linux keeps the parent's
// peak in ru_maxrss, so a child measured that way never reads below the parent at its start.
double PeakMiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    double kib = 0;
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1)
            break;
    if (status)
        std::fclose(status);
    return kib / 1024.0;
}

Bitmap24 Noise(int32_t width, int32_t height)
{
    Bitmap24 bitmap(width, height);
    uint32_t state = 12345;
    for (std::size_t i = 0; i < bitmap.ByteCount(); ++i) {
        state = state * 1664525u + 1013904223u;
        bitmap.Bits()[i] = static_cast<uint8_t>(state >> 24);
    }
    return bitmap;
}

Bitmap32 Noise32(int32_t width, int32_t height)
{
    Bitmap32 bitmap(width, height);
    uint32_t state = 12345;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            bitmap.Row(y)[x] = 0xff000000u | state >> 8;
        }
    return bitmap;
}

Bitmap24 TurnedPixelByPixel(const Bitmap24& old)
{
    Bitmap24 turned(old.Height(), old.Width());
    for (int32_t r = 0; r < turned.Height(); ++r)
        for (int32_t c = 0; c < turned.Width(); ++c)
            std::memcpy(turned.Row(r) + c * 3, old.Row(old.Height() - 1 - c) + r * 3, 3);
    return turned;
}

void TurnFigures(int32_t width, int32_t height)
{
    const Bitmap24 original = Noise(width, height);
    const std::size_t bytes = original.ByteCount();
    Bitmap24 bitmap;
    const double tiled = MedianMs([&] { bitmap = original; }, [&] { orbelin::imaging::RotateBitmap90(bitmap); });
    if (std::memcmp(bitmap.Bits(), TurnedPixelByPixel(original).Bits(), bytes) != 0)
        std::printf("  !! tiled and straightforward turns differ\n");
    const double naive = MedianMs([] {}, [&] { bitmap = TurnedPixelByPixel(original); });
    std::unique_ptr<uint8_t[]> target;
    const double copyNew = MedianMs([&] { target.reset(); },
                                    [&] {
                                        target = std::make_unique_for_overwrite<uint8_t[]>(bytes);
                                        std::memcpy(target.get(), original.Bits(), bytes);
                                    });
    const double copyWarm = MedianMs([] {}, [&] { std::memcpy(target.get(), original.Bits(), bytes); });
    std::printf("%5d x %-5d (%4zu MiB)  RotateBitmap90 %7.1f ms   pixel by pixel %7.1f ms   "
                "memcpy to new buffer %6.1f ms   memcpy warm %6.1f ms\n",
                width, height, bytes >> 20, tiled, naive, copyNew, copyWarm);
    bitmap = Bitmap24();

    // 4-byte pixels, their turned copy in picture memory (huge pages on Linux).
    const Bitmap32 original32 = Noise32(width, height);
    Bitmap32 bitmap32;
    const double turned32 =
        MedianMs([&] { bitmap32 = original32; }, [&] { orbelin::imaging::RotateBitmap90(bitmap32); });
    std::printf("%5d x %-5d (%4zu MiB)  RotateBitmap90 4-byte %7.1f ms = %4.2fx the 24-bit turn\n", width, height,
                original32.ByteCount() >> 20, turned32, turned32 / tiled);
}

// One copy; a failure is printed and the figures of that run are not to be trusted.
void PrintCopy(orbelin::printing::PrinterPort& printer, const QString& path)
{
    try {
        orbelin::printing::PrintPictureCopy(
            printer, [] { QCoreApplication::processEvents(); }, path.toStdU16String(), 210, 297);
    } catch (const std::exception& failure) {
        std::printf("  the copy failed: %s\n", failure.what());
    }
}

// Where the time of one printed copy goes.
struct Stages {
    double beforeJob = 0;  // load, decode and turn
    double draw = 0;       // the drawing call
    double end = 0;        // finishing the PDF, spooling and handing it over
};

// The PDF-to-CUPS port as it serves pictures that go as pixels: every call goes to a
// PdfToCupsPrinterPort except DrawsJpeg, and the steps are timed.
class PixelsOnlyPort final : public orbelin::printing::PrinterPort {
public:
    explicit PixelsOnlyPort(Clock::time_point start) : start_(start) {}
    orbelin::printing::Resolution DeviceResolution() override { return port_.DeviceResolution(); }
    void SetTitle(const std::u16string& title) override { port_.SetTitle(title); }
    void BeginDoc() override
    {
        stages.beforeJob = Ms(start_);
        port_.BeginDoc();
    }
    void StretchDraw(const orbelin::model::DeviceRect& rect, const Bitmap32& picture) override
    {
        const auto start = Clock::now();
        port_.StretchDraw(rect, picture);
        stages.draw = Ms(start);
    }
    void EndDoc() override
    {
        const auto start = Clock::now();
        port_.EndDoc();
        stages.end = Ms(start);
    }
    void Abort() override { port_.Abort(); }

    Stages stages;

private:
    Clock::time_point start_;
    orbelin::printing::PdfToCupsPrinterPort port_;
};

// The pixel path as it was before 4-byte pixels, step for step: decoded to 24 bits, turned by
// RotateBitmap90, drawn by Qt from BGR888 (which its PDF writer converts to a new ARGB32 image
// and scans for transparency), spooled and handed over.
Stages PrintPixels24(const QString& path)
{
    Stages stages;
    const auto start = Clock::now();
    const QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    const orbelin::model::DevicePage page =
        orbelin::model::PageInDevicePixels(210, 297, printer.logicalDpiX(), printer.logicalDpiY());
    orbelin::imaging::JpegPicture picture;
    picture.LoadFromFile(path.toStdString());
    picture.DIBNeeded();
    Bitmap24 bitmap = picture.TakeBitmap();
    if (orbelin::model::ShouldTurn(bitmap.Width(), bitmap.Height(), page))
        orbelin::imaging::RotateBitmap90(bitmap);
    const orbelin::model::DeviceRect rect = orbelin::model::FitAndCentre(bitmap.Width(), bitmap.Height(), page);
    stages.beforeJob = Ms(start);

    auto drawing = Clock::now();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdU16String(orbelin::printing::kPictureJobTitle));
    writer.setResolution(printer.resolution());
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    painter.drawImage(
        QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
        QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Stride()), QImage::Format_BGR888));
    stages.draw = Ms(drawing);

    const auto ending = Clock::now();
    painter.end();
    const orbelin::printing::SpoolFile spool(pdf);
    pdf = QByteArray();
    orbelin::printing::SubmitPrintFile(printer.printerName(), spool.Path(),
                                       QString::fromStdU16String(orbelin::printing::kPictureJobTitle));
    stages.end = Ms(ending);
    return stages;
}

// Runs in a process of its own, so that its peak memory is its own.
int MeasureInChild(const QString& mode, const QString& path, int argc, char** argv)
{
    const double before = PeakMiB();
    if (mode == "decode32" || mode == "decode32-turned") {
        const auto start = Clock::now();
        const orbelin::imaging::FileBytes file = orbelin::imaging::ReadPictureFile(path.toStdString());
        const Bitmap32 bitmap = orbelin::imaging::DecodeJpeg32(file.bytes.get(), file.size, mode == "decode32-turned");
        std::printf("%-38s %7.1f ms   peak %6.1f MiB (%.1f MiB at start)\n",
                    mode == "decode32" ? "load and decode to 4 bytes" : "load and decode to 4 bytes, turned", Ms(start),
                    PeakMiB(), before);
        return 0;
    }
    if (mode == "decode" || mode == "turn") {
        const auto start = Clock::now();
        orbelin::imaging::JpegPicture picture;
        picture.LoadFromFile(path.toStdString());
        picture.DIBNeeded();
        if (mode == "turn") {
            Bitmap24 bitmap = picture.TakeBitmap();
            orbelin::imaging::RotateBitmap90(bitmap);
            picture.Assign(std::move(bitmap));
        }
        std::printf("%-38s %7.1f ms   peak %6.1f MiB (%.1f MiB at start)\n",
                    mode == "turn" ? "load, decode and turn" : "load and decode alone", Ms(start), PeakMiB(), before);
        return 0;
    }
    if (mode == "floor") {
        // What printing the picture cannot do without: read it, check that it decodes, wrap
        // its bytes in a page and hand the page to the scheduler.
        const auto start = Clock::now();
        const orbelin::imaging::FileBytes file = orbelin::imaging::ReadPictureFile(path.toStdString());
        const orbelin::imaging::JpegCheck check = orbelin::imaging::CheckJpeg(file.bytes.get(), file.size);
        orbelin::printing::JpegPdfPage page;
        page.paperWidth = 595;
        page.paperHeight = 842;
        page.placement = {0, -563.5, 835, 0, 6, 830};
        page.picture = check;
        const orbelin::printing::PdfPieces pdf = orbelin::printing::WriteJpegPage(page, {file.bytes.get(), file.size});
        const auto bytes = [](const std::string& text) {
            return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        };
        const orbelin::printing::SpoolFile spool({bytes(pdf.head), pdf.image, bytes(pdf.tail)});
        orbelin::printing::SubmitPrintFile("bench", spool.Path(), "floor");
        std::printf("RESULT %.1f %.1f %.1f\n", Ms(start), PeakMiB(), before);
        return 0;
    }
    QGuiApplication app(argc, argv);
    const double withQt = PeakMiB();
    const auto start = Clock::now();
    if (mode == "pixels24") {
        const Stages stages = PrintPixels24(path);
        std::printf("RESULT %.1f %.1f %.1f\nSTAGES %.1f %.1f %.1f\n", Ms(start), PeakMiB(), withQt, stages.beforeJob,
                    stages.draw, stages.end);
        return 0;
    }
    if (mode == "pixels") {
        PixelsOnlyPort printer(start);
        PrintCopy(printer, path);
        std::printf("RESULT %.1f %.1f %.1f\nSTAGES %.1f %.1f %.1f\n", Ms(start), PeakMiB(), withQt,
                    printer.stages.beforeJob, printer.stages.draw, printer.stages.end);
        return 0;
    }
    orbelin::printing::PdfToCupsPrinterPort printer;
    if (mode == "png") {
        try {
            orbelin::printing::PrintPictureFileCopy(
                printer, [] { QCoreApplication::processEvents(); }, path.toStdU16String(), 210, 297);
        } catch (const std::exception& failure) {
            std::printf("  the copy failed: %s\n", failure.what());
        }
    } else {
        PrintCopy(printer, path);
    }
    std::printf("RESULT %.1f %.1f %.1f\n", Ms(start), PeakMiB(), withQt);
    return 0;
}

struct Figure {
    double ms = 0;
    double peakMiB = -1;  // -1: not measured
    double startMiB = 0;
    Stages stages;  // of our own pixel-path children
};

Figure Median(std::vector<Figure> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Figure& a, const Figure& b) { return a.ms < b.ms; });
    Figure median = runs[runs.size() / 2];
    std::vector<double> peaks;
    for (const Figure& run : runs)
        peaks.push_back(run.peakMiB);
    std::sort(peaks.begin(), peaks.end());
    median.peakMiB = peaks[peaks.size() / 2];
    return median;
}

// One of our own measuring children; its figures come back on a RESULT line.
Figure OwnChild(const char* self, const QString& mode, const QString& jpeg)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(self), {"--child", mode, jpeg});
    child.waitForFinished(600000);
    Figure figure;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("RESULT "))
            std::sscanf(line.constData(), "RESULT %lf %lf %lf", &figure.ms, &figure.peakMiB, &figure.startMiB);
        else if (line.startsWith("STAGES "))
            std::sscanf(line.constData(), "STAGES %lf %lf %lf", &figure.stages.beforeJob, &figure.stages.draw,
                        &figure.stages.end);
        else if (!line.isEmpty())
            std::printf("  %s\n", line.constData());
    return figure;
}

// Another program, its wall time and peak memory (wait4), or nothing if it fails.
bool RunProgram(const std::vector<std::string>& arguments, Figure& figure)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    figure.ms = Ms(start);
    // Linux carries the spawning process's peak over exec: a small program reads no lower than this one.
    figure.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Installed(const char* program, const char* versionArgument, const char* mark)
{
    QProcess probe;
    probe.start(program, {versionArgument});
    return probe.waitForFinished(10000) && probe.exitCode() == 0 && probe.readAllStandardOutput().contains(mark);
}

// Until the scheduler has no job left pending; false when some job stays.
bool WaitForIdleQueue(int timeoutMs = 120000)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QProcess pending;
        pending.start("lpstat", {"-o"});
        pending.waitForFinished();
        if (pending.readAllStandardOutput().trimmed().isEmpty())
            return true;
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(10);
    }
}

void Row(const char* name, const Figure& figure, const Figure& floor, double fileMiB)
{
    std::printf("%-34s %8.1f ms  %5.2fx floor", name, figure.ms, figure.ms / floor.ms);
    if (figure.peakMiB >= 0)
        std::printf("   peak %6.1f MiB (start %5.1f, +%6.1f = %4.2fx file)", figure.peakMiB, figure.startMiB,
                    figure.peakMiB - figure.startMiB, (figure.peakMiB - figure.startMiB) / fileMiB);
    std::printf("\n");
    std::fflush(stdout);
}

void PrintFigures(const char* self)
{
    orbelin::testing::ScratchDirectory folder;
    const QString jpeg = QString::fromStdString(folder.File("camera.jpg"));
    const auto start = Clock::now();
    orbelin::testing::WriteFile(
        jpeg.toStdString(),
        orbelin::testing::EncodeJpeg(
            6000, 4000, orbelin::testing::JpegKind::Colour,
            [](int x, int y) {
                const auto noise = uint8_t((x * 7919 ^ y * 104729) & 31);
                return orbelin::testing::Rgb{uint8_t(x / 24 + noise), uint8_t(y / 16 + noise), uint8_t((x + y) / 40)};
            },
            90));
    std::printf("\n6000 x 4000 landscape JPEG, %.1f MiB (made in %.0f ms), on A4 through a file-device queue\n",
                double(QFileInfo(jpeg).size()) / 1048576.0, Ms(start));

    orbelin::testing::PrivateCups cups;
    const QString output = cups.Directory() + "/bench-output.pdf";
    cups.AddFileQueue("bench", output, true);
    std::fflush(stdout);
    const double fileMiB = double(QFileInfo(jpeg).size()) / 1048576.0;
    for (const char* mode : {"decode", "turn", "decode32", "decode32-turned"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(self), {"--child", mode, jpeg});
        child.waitForFinished(600000);
    }

    std::printf("\nOne copy, load to job in the scheduler, median of %d runs each in a process of its own\n", kRuns);
    std::vector<Figure> floorRuns, printRuns, pixels24Runs, pixelsRuns;
    for (int run = 0; run < kRuns; ++run) {
        floorRuns.push_back(OwnChild(self, "floor", jpeg));
        WaitForIdleQueue();
        printRuns.push_back(OwnChild(self, "print", jpeg));
        WaitForIdleQueue();
        pixels24Runs.push_back(OwnChild(self, "pixels24", jpeg));
        WaitForIdleQueue();
        pixelsRuns.push_back(OwnChild(self, "pixels", jpeg));
        WaitForIdleQueue();
    }
    const Figure floor = Median(floorRuns);
    Row("floor: check, wrap, hand over", floor, floor, fileMiB);
    Row("PrintPictureCopy", Median(printRuns), floor, fileMiB);
    std::printf("the last copy reached the file device as %.1f MiB of PDF\n",
                double(QFileInfo(output).size()) / 1048576.0);

    std::printf("\nThe same copy as pixels (the path for JPEG data a PDF reader may not take)\n");
    const Figure pixels24 = Median(pixels24Runs), pixels = Median(pixelsRuns);
    const auto stages = [](const Figure& figure) {
        std::printf("  load, decode, turn %6.1f ms   draw %6.1f ms   end and hand over %6.1f ms\n",
                    figure.stages.beforeJob, figure.stages.draw, figure.stages.end);
    };
    Row("24-bit pixels, Qt converting", pixels24, floor, fileMiB);
    stages(pixels24);
    Row("PrintPictureCopy as 4-byte pixels", pixels, floor, fileMiB);
    stages(pixels);
    std::printf("4-byte / 24-bit: time %4.2fx, peak above start %4.2fx\n", pixels.ms / pixels24.ms,
                (pixels.peakMiB - pixels.startMiB) / (pixels24.peakMiB - pixels24.startMiB));

    const std::string in = jpeg.toStdString(), turned = cups.Directory().toStdString() + "/turned.jpg";
    const auto peer = [&](const char* name, const std::vector<std::string>& arguments) {
        std::vector<Figure> runs;
        for (int run = 0; run < kRuns; ++run) {
            Figure figure;
            if (!RunProgram(arguments, figure)) {
                std::printf("%-34s failed: skipped\n", name);
                return;
            }
            runs.push_back(figure);
        }
        Row(name, Median(runs), floor, fileMiB);
    };
    if (Installed("vips", "--version", "vips"))
        peer("vips rot d90", {"vips", "rot", in, turned, "d90"});
    else
        std::printf("%-34s not installed: skipped\n", "vips rot d90");
    if (Installed("convert", "-version", "ImageMagick"))
        peer("convert -rotate 90", {"convert", in, "-rotate", "90", turned});
    else
        std::printf("%-34s not installed: skipped\n", "convert -rotate 90");
    // lp returns once the file is queued; the scheduler's image filter works after that, so
    // its figure is the time until the job is out, and the client's memory only.
    {
        std::vector<Figure> runs;
        for (int run = 0; run < kRuns; ++run) {
            Figure figure;
            const auto submitted = Clock::now();
            if (!RunProgram({"lp", "-d", "bench", "-o", "fit-to-page", in}, figure)) {
                std::printf("%-34s refused: skipped\n", "lp (image filter)");
                runs.clear();
                break;
            }
            if (!WaitForIdleQueue(60000)) {
                std::printf("%-34s job not done after 60 s: skipped\n", "lp (image filter)");
                QProcess::execute("cancel", {"-a"});
                runs.clear();
                break;
            }
            figure.ms = Ms(submitted);
            figure.peakMiB = -1;
            runs.push_back(figure);
        }
        if (!runs.empty()) {
            Row("lp through the image filter, done", Median(runs), floor, fileMiB);
            std::printf("  its job reached the file device as %.1f MiB\n",
                        double(QFileInfo(output).size()) / 1048576.0);
        }
    }
}

// A 24-megapixel PNG, one copy through the Qt decoder and the lossless page, next to vips
// turning the same file.
void PngFigures(const char* self)
{
    orbelin::testing::ScratchDirectory folder;
    const QString png = QString::fromStdString(folder.File("camera.png"));
    QImage image(6000, 4000, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const auto noise = uint8_t((x * 7919 ^ y * 104729) & 31);
            row[3 * x] = uint8_t(x / 24 + noise), row[3 * x + 1] = uint8_t(y / 16 + noise),
                    row[3 * x + 2] = uint8_t((x + y) / 40);
        }
    }
    image.save(png, "png");
    const double fileMiB = double(QFileInfo(png).size()) / 1048576.0;
    std::printf("\n6000 x 4000 landscape PNG, %.1f MiB, on A4 through a file-device queue, median of %d\n", fileMiB,
                kRuns);
    orbelin::testing::PrivateCups cups;
    const QString output = cups.Directory() + "/bench-output.pdf";
    cups.AddFileQueue("bench", output, true);
    std::fflush(stdout);
    std::vector<Figure> ours, vips;
    const std::string in = png.toStdString(), turned = cups.Directory().toStdString() + "/turned.png";
    const bool haveVips = Installed("vips", "--version", "vips");
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(OwnChild(self, "png", png));
        WaitForIdleQueue();
        Figure figure;
        if (haveVips && RunProgram({"vips", "rot", in, turned, "d90"}, figure))
            vips.push_back(figure);
    }
    const auto row = [](const char* name, const Figure& figure) {
        std::printf("%-34s %8.1f ms   peak %6.1f MiB (start %5.1f)\n", name, figure.ms, figure.peakMiB,
                    figure.startMiB);
    };
    const Figure our = Median(ours);
    row("PrintPictureFileCopy (PNG)", our);
    std::printf("the last copy reached the file device as %.1f MiB of PDF\n",
                double(QFileInfo(output).size()) / 1048576.0);
    if (vips.empty()) {
        std::printf("%-34s not installed or failed: skipped\n", "vips rot d90");
        return;
    }
    const Figure peer = Median(vips);
    row("vips rot d90 (PNG to PNG)", peer);
    std::printf("ours / vips rot: %4.2fx the time\n", our.ms / peer.ms);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return MeasureInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argc, argv);

    // The printing figures come first: a child process starts with its parent's peak memory.
    PrintFigures(argv[0]);
    PngFigures(argv[0]);
    std::printf("\nTurning a picture a quarter turn, 24-bit and 4-byte pixels (median of %d)\n", kRuns);
    TurnFigures(6000, 4000);
    TurnFigures(12000, 8000);
    return 0;
}
