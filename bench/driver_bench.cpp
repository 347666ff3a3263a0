// Figure for the batch driver: its own cost per checked line, apart from the office calls and
// the fixed pauses, on 100,000 lines of no recognised kind.
#include "fakes/form_fixture.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/text/system_conversion.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orbelin::text::InstallSystemConversion();
    orbelin::testing::FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "1\r\n");  // Microsoft Office: no spreadsheet application per batch

    constexpr int kLines = 100000;
    orbelin::forms::TfrmMain window(fx.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    std::vector<std::u16string> lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(u"   1  归档/第" + std::u16string(1, char16_t(u'0' + i % 10)) + u"号说明.pdf&附件");
    window.Jobs().AppendChecked(std::move(lines));
    window.cmdPrint->setProperty("Tag", 100);

    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        window.cmdPrintClick(window.cmdPrint);
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    std::printf("driver walk over %d checked lines of no recognised kind: %.1f ms (median of 5), %.0f ns per line\n",
                kLines, runs[2], runs[2] * 1e6 / kLines);
    std::printf("pauses taken: %zu (none expected)\n", fx.waits.size());
    return 0;
}
