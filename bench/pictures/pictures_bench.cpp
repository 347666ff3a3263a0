// Figures for picture printing:
// - RotateBitmap90 on 6000 x 4000 and 12000 x 8000 pictures, next to a straightforward
//   pixel-by-pixel turn and to memcpy of the same bytes (into a new buffer and a warm one);
// - one copy of a 6000 x 4000 landscape JPEG printed on A4 through the Qt printer to a
//   file-device queue of a private CUPS scheduler, next to decoding the same file alone:
//   wall time and peak memory, each measured in a process of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "platform/imaging/jpeg_picture.h"
#include "platform/imaging/rotate_bitmap.h"
#include "platform/printing/picture_print.h"
#include "platform/printing/qt_printer_port.h"
#include "platform/ui/ui_services.h"
#include "private_cups.h"
#include "temp_folder.h"
#include "test_jpeg.h"

using Clock = std::chrono::steady_clock;
using orbelin::imaging::Bitmap24;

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

double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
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
}

class PrintingUi : public orbelin::ui::UiServices {
public:
    void ShowMessage(const QString& text) override { std::printf("  message: %s\n", qPrintable(text)); }
    void ReportError(const QString& text) override { ShowMessage(text); }
    bool ConfirmWarning(const QString&) override { return true; }
};

// Runs in a process of its own, so that its peak memory is its own.
int MeasureInChild(const QString& mode, const QString& path, int argc, char** argv)
{
    const double before = PeakMiB();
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
        std::printf("%-23s %7.1f ms   peak %6.1f MiB (%.1f MiB at start)\n",
                    mode == "turn" ? "load, decode and turn" : "load and decode alone", Ms(start), PeakMiB(), before);
        return 0;
    }
    QGuiApplication app(argc, argv);
    orbelin::printing::QtPrinterPort printer;
    PrintingUi ui;
    const double withQt = PeakMiB();
    for (int copy = 1; copy <= 3; ++copy) {
        const auto start = Clock::now();
        orbelin::printing::PrintPictureCopy(printer, ui, [] { QCoreApplication::processEvents(); },
                                            path.toStdU16String(), 210, 297);
        std::printf("PrintPictureCopy, copy %d %6.1f ms   peak %6.1f MiB (%.1f MiB with Qt started)\n", copy,
                    Ms(start), PeakMiB(), withQt);
        std::fflush(stdout);
    }
    return 0;
}

void PrintFigures(const char* self)
{
    orbelin::testing::TempFolder folder;
    const QString jpeg = QString::fromStdString(folder.File("camera.jpg"));
    const auto start = Clock::now();
    orbelin::testing::WriteFile(jpeg.toStdString(),
                                orbelin::testing::EncodeJpeg(6000, 4000, orbelin::testing::JpegKind::Colour,
                                                             [](int x, int y) {
                                                                 const auto noise = uint8_t((x * 7919 ^ y * 104729) & 31);
                                                                 return orbelin::testing::Rgb{uint8_t(x / 24 + noise),
                                                                                              uint8_t(y / 16 + noise),
                                                                                              uint8_t((x + y) / 40)};
                                                             },
                                                             90));
    std::printf("\n6000 x 4000 landscape JPEG, %.1f MiB (made in %.0f ms), on A4 through a file-device queue\n",
                double(QFileInfo(jpeg).size()) / 1048576.0, Ms(start));

    orbelin::testing::PrivateCups cups;
    const QString output = cups.Directory() + "/bench-output.pdf";
    cups.AddFileQueue("bench", output, true);
    std::fflush(stdout);
    for (const char* mode : {"decode", "turn", "print"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(self), {"--child", mode, jpeg});
        child.waitForFinished(600000);
    }
    // The last job has gone through when nothing is left pending.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QProcess pending;
        pending.start("lpstat", {"-o"});
        pending.waitForFinished();
        if (pending.readAllStandardOutput().trimmed().isEmpty() || waited.elapsed() > 60000)
            break;
        QThread::msleep(20);
    }
    std::printf("jobs taken by the scheduler: %d; the last one reached the file device as %.1f MiB of PDF\n",
                cups.JobCount(), double(QFileInfo(output).size()) / 1048576.0);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return MeasureInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argc, argv);

    // The printing figures come first: a child process starts with its parent's peak memory.
    PrintFigures(argv[0]);
    std::printf("\nTurning a 24-bit picture a quarter turn (median of %d)\n", kRuns);
    TurnFigures(6000, 4000);
    TurnFigures(12000, 8000);
    return 0;
}
