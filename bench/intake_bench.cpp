// Figures for the job intake: a hand-over of 100,000 job lines loaded into the main window's
// list, the list commands on it, next to reading and decoding the same file alone; and the
// processor time that one 500 ms wait between jobs uses.
#include "fakes/form_fixture.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "model/text_codec.h"
#include "platform/files/local_temp_directory.h"
#include "platform/text/system_conversion.h"
#include "support/qt_scratch_directory.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLines = 100000;
constexpr int kRuns = 5;

QByteArray HandoverData()
{
    // The UTF-8 byte order mark, three bytes ahead of the first job line. The lines after it are
    // numbered 0 to 99999, so no two are alike.
    QByteArray data("\xEF\xBB\xBF");
    for (int i = 0; i < kLines; ++i)
        data += QStringLiteral("   1  文档目录/第%1号文档.docx&附加信息\r\n").arg(i).toUtf8();
    return data;
}

// Runs prepare before every measured call but outside the timed span, so costly set-up does not
// count. With five runs the result is the third smallest, which one slow run cannot shift much.
double MedianMs(const std::function<void()>& prepare, const std::function<void()>& measured)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const auto start = Clock::now();
        measured();
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbelin::text::InstallSystemConversion();
    orbelin::testing::FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    fx.copiesAnswer = 3;
    const QByteArray data = HandoverData();
    const QByteArray para = "/srv/docs\r\n10\r\n10\r\n800\r\n600\r\n";

    auto writePair = [&] {
        fx.temp.Write("OrbelinexPara.Dat", para);
        fx.temp.Write("OrbelinexData.Dat", data);
    };
    const double readMs = MedianMs(writePair, [&] {
        orbelin::files::LocalTempDirectory dir(fx.temp.Path());
        auto lines = orbelin::model::SplitLines(orbelin::model::DecodeText(dir.Read(u"OrbelinexData.Dat"), "UTF-8"));
        if (lines.size() != kLines)
            std::abort();
    });

    std::unique_ptr<orbelin::forms::TfrmMain> window;
    const double loadMs = MedianMs(
        [&] {
            // Shown and activated first, so that the measured load is the first activation's.
            window = std::make_unique<orbelin::forms::TfrmMain>(fx.services);
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->show();
            QCoreApplication::processEvents();
            writePair();
            window->IsFirstAct = true;
        },
        [&] {
            window->FormActivate();
            QCoreApplication::processEvents();
        });
    if (window->Jobs().Count() != kLines)
        std::abort();

    auto settle = [] { QCoreApplication::processEvents(); };
    const double checkAllMs = MedianMs(settle, [&] {
        window->N1Click();
        QCoreApplication::processEvents();
    });
    const double invertMs = MedianMs(settle, [&] {
        window->N3Click();
        QCoreApplication::processEvents();
    });
    const double resetMs = MedianMs(
        [&] {
            window->N1Click();
            settle();
        },
        [&] {
            window->N5Click();
            QCoreApplication::processEvents();
        });

    // One new file dropped on the full list: every listed line is looked at as the same file,
    // its links resolved. Each run drops another file, so the list grows by one line a run.
    orbelin::testing::QtScratchDirectory dropped;
    int drops = 0;
    const double dropMs = MedianMs(settle, [&] {
        const QString name = QStringLiteral("dropped %1.jpg").arg(drops++);
        dropped.Write(name, "");
        window->AddGivenFiles({dropped.FilePath(name).toStdU16String()});
        if (window->Jobs().Count() != kLines + drops)
            std::abort();
    });

    std::printf("job lines: %d (median of %d runs)\n", kLines, kRuns);
    std::printf("read and decode the data file: %8.1f ms\n", readMs);
    std::printf("load the hand-over into the list: %8.1f ms  (%.1fx)\n", loadMs, loadMs / readMs);
    std::printf("全选 (check all):                %8.1f ms  (%.1fx)\n", checkAllMs, checkAllMs / readMs);
    std::printf("反选 (invert):                   %8.1f ms  (%.1fx)\n", invertMs, invertMs / readMs);
    std::printf("重置打印份数 (copies reset):     %8.1f ms  (%.1fx)\n", resetMs, resetMs / readMs);
    std::printf("a file dropped on the list:      %8.1f ms  (%.1fx)\n", dropMs, dropMs / readMs);

    const std::clock_t cpuStart = std::clock();
    const auto wallStart = Clock::now();
    orbelin::Delay(500);
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    std::printf("Delay(500): %.1f ms wall, %.2f ms processor time\n", wallMs, cpuMs);
    return 0;
}
