// An unattended batch with failures, run through the program's own event loop on an X display
// with no window manager, with real message boxes answered as a person at the station would:
// every failure shows its box and waits, no job is skipped because a box was answered, and the
// program ends only by the close that follows the batch.
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/uMain.h"
#include "forms/upub.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_ui_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::RecordingServers;

namespace {

// Answers every modal box that comes up as a person at the station would, through the X server:
// the box gets the input focus and Return is pressed on it (xdotool). Its text is kept.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (box == answered_ && pressed_.elapsed() < 2000)
                return;  // a key in flight; pressed again only if it was lost on a busy machine
            if (box != answered_)
                texts.append(box->text());
            answered_ = box;
            pressed_.start();
            QProcess::startDetached("xdotool",
                                    {"windowfocus", "--sync", QString::number(box->winId()), "key", "Return"});
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
    QPointer<QMessageBox> answered_;
    QElapsedTimer pressed_;
};

struct Case {
    const char* name;
    int suite;
    QStringList expectedBoxes;
    QStringList printedPictures;
    // identifier -> calls that must have been made, in this order among its calls
    std::vector<std::pair<QString, QStringList>> calls;
    QStringList neverStarted;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const QString kNoPrinter = QString::fromStdU16String(orbelin::forms::kNoPrinterMessage);
const QString kMissing3 = "[{\"missing\":true},{\"missing\":true},{\"missing\":true}]";

class UnattendedBoxes : public ::testing::TestWithParam<Case> {};

TEST_P(UnattendedBoxes, EveryFailureShowsItsBoxAndTheBatchGoesOnAsDescribed)
{
    const Case& c = GetParam();
    RecordingServers servers;
    servers.Register("ket.Application", {"--fail", "Open"});
    servers.Register("kwps.Application");
    servers.Register("word.Application");
    servers.Register("Excel.Application", {"--fail", "Open"});

    orbelin::ui::QtUiServices realBoxes;
    FormFixture fx{&servers.factory, &realBoxes};
    // The pauses hand pending events on, as the real wait does, without the time.
    fx.services.delay = [](uint32_t) { orbelin::Delay(0); };
    QStringList printed;
    fx.services.printPicture = [&](const std::u16string& path, int32_t, int32_t) {
        const QString name = QString::fromStdU16String(path).section('/', -1);
        if (name.startsWith("damaged"))
            throw std::runtime_error("not a JPEG");
        printed.append(name);
    };

    fx.temp.Write("OrbelinToolType.Ini", QByteArray::number(c.suite) + "\r\n");
    fx.temp.Write("OrbelinexParaSP.Dat", "/docs/\r\n1\r\n10\r\n10\r\n640\r\n480\r\n210\r\n297\r\n");
    fx.temp.Write(
        "OrbelinexDataSP.Dat",
        "   2  damaged.jpg\r\n   1  good.jpg\r\n   1  damaged.xlsx\r\n   1  good.docx\r\n   1  damaged.jpg\r\n");

    BoxAnswerer answerer;
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    bool timedOut = false;
    QTimer::singleShot(60000, [&] {
        timedOut = true;
        delete window.data();
    });
    orbelin::ui::RunUntilDestroyed(*window);

    ASSERT_FALSE(timedOut) << "the program did not end by itself";
    EXPECT_EQ(answerer.texts, c.expectedBoxes);
    EXPECT_EQ(printed, c.printedPictures);
    for (const auto& [identifier, expected] : c.calls) {
        const QStringList made = servers.Calls(identifier);
        qsizetype from = 0;
        for (const QString& call : expected) {
            from = made.indexOf(call, from);
            EXPECT_GE(from, 0) << identifier.toStdString() << " lacks " << call.toStdString() << " in\n"
                               << made.join('\n').toStdString();
            if (from < 0)
                break;
            ++from;
        }
    }
    for (const QString& identifier : c.neverStarted)
        EXPECT_EQ(servers.Starts(identifier), 0) << identifier.toStdString();
}

// WPS: the damaged picture's box, the good picture, then the spreadsheet's failure ends the
// batch with its error box; the document after it is never reached.
// Microsoft Office: the picture's box; the spreadsheet fails without a word, the document
// prints, and the close tells Word and a new Excel to quit.
INSTANTIATE_TEST_SUITE_P(BothSuites, UnattendedBoxes,
                         ::testing::Values(Case{"Wps",
                                                2,
                                                {kNoPrinter, kNoPrinter, "Open failed."},
                                                {"good.jpg"},
                                                {{"ket.Application",
                                                  {"put Visible [true]", "put Caption [\"塔维诺调用 WPS\"]",
                                                   "get Workbooks []", "call Open [\"/docs/damaged.xlsx\"]"}}},
                                                {"kwps.Application", "word.Application", "Excel.Application"}},
                                           Case{"Microsoft",
                                                1,
                                                {kNoPrinter, kNoPrinter, kNoPrinter},
                                                {"good.jpg"},
                                                {{"word.Application",
                                                  {"call open [\"/docs/good.docx\"]", "call printout []",
                                                   "call quit []", "call Quit " + kMissing3}},
                                                 {"Excel.Application", {"call Quit []"}}},
                                                {"ket.Application", "kwps.Application"}}),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
