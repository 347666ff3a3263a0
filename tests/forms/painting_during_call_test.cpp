// On a real X display: while an office suite works on a call, the window keeps painting.
#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/automation/localserver/server_process.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using orbelin::automation::ServerProcess;
using orbelin::forms::TfrmMain;

namespace {

// Counts the paint events of the object it is installed on, but only while the given condition
// holds.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::function<bool()> counts) : counts_(std::move(counts)) {}
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first, so the condition is evaluated for paint events only.
        if (event->type() == QEvent::Paint && counts_())
            ++paints;
        // Lets the event through, so the widget still paints.
        return false;
    }

private:
    std::function<bool()> counts_;
};

}  // namespace

TEST(PaintingDuringACall, TheStatusLineRepaintsWhileTheSuitePrints)
{
    orbelin::testing::RecordingServers servers;
    servers.Register("word.Application", {"--delay-on", "printout", "1500"});
    orbelin::testing::FormFixture fx{&servers.factory};
    TfrmMain w(fx.services);
    // The window is on the stack, so closing it must not also delete it.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    orbelin::testing::ListBatch(w, 1, u"/docs/", {u"   1  a.doc"});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    ServerProcess::SetReplyWaitHook([&w] { w.KeepPaintingDuringCall(); });
    // The hook refers to w. Being declared later, this guard is destroyed before w and removes the
    // hook even if the test leaves early.
    struct Unhook {
        ~Unhook() { ServerProcess::SetReplyWaitHook(nullptr); }
    } unhook;

    // The suite has the print call and the copy's pause has not begun: the call is under way.
    const auto inCall = [&] {
        return fx.waits.empty() && servers.Calls("word.Application").contains("call printout []");
    };
    PaintCounter counter(inCall);
    w.StatusLine->installEventFilter(&counter);
    int ticksInCall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!inCall())
            return;
        ++ticksInCall;
        // update() only asks for a paint, so the counter rises only if events are handled while
        // the call is waiting.
        w.StatusLine->update();
    });
    ticker.start(20);
    // Returns after the batch has run, so ticks during the call have to come from events handled
    // inside it.
    w.cmdPrint->click();
    ticker.stop();

    EXPECT_GT(ticksInCall, 0) << "no timer ran during the call";
    EXPECT_GT(counter.paints, 0) << "the status line was not painted during the call";
    EXPECT_EQ(w.Jobs().Outcome(0), orbelin::forms::JobOutcome::Printed);
}
