// On a real X display with no window manager: the window answers each request it is given — a
// close during a job says when it happens, Enter presses the focused button, a narrow window
// elides its status line, an empty list says how files come into it.
#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_view.h"
#include "forms/uMain.h"

#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;

namespace {

constexpr int kHangMs = 30000;  // only catches a hang

// The servers are declared before the form fixture, which holds a pointer to their factory: they
// are built first and destroyed last.
struct WindowRequests : ::testing::Test {
    // The batches here use suite 2, which starts this server even when only pictures are listed.
    WindowRequests() { servers.Register("ket.Application"); }
    orbelin::testing::RecordingServers servers;
    FormFixture fx{&servers.factory};
};

}  // namespace

TEST_F(WindowRequests, ACloseDuringAJobSaysTheWindowClosesAfterIt)
{
    const struct {
        const char* name;
        std::function<void(TfrmMain&)> request;
    } closes[] = {
        {"the window's close (title bar, Alt+F4)", [](TfrmMain& w) { w.close(); }},
        {"\" < \"", [](TfrmMain& w) { QTest::mouseClick(w.Label1, Qt::LeftButton); }},
    };
    for (const auto& c : closes) {
        // Both rounds share the fixture, so the first round's picture must not count in the
        // second.
        fx.pictures.clear();
        // On the heap, because the window deletes itself when it closes; the QPointer then turns
        // null, which is what the wait below looks for.
        QPointer<TfrmMain> window = new TfrmMain(fx.services);
        orbelin::testing::ListBatch(*window, 2, u"/data/", {u"   1  a.jpg", u"   1  b.jpg"});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QString during;
        fx.onPicture = [&](size_t copy) {
            // The request is made once, while a.jpg is printing; b.jpg is still to come and must
            // not be printed.
            if (copy != 1)
                return;
            c.request(*window);
            during = window->StatusLine->text();
        };
        // The batch runs inside click(), so the callback has filled the text by the time it
        // returns.
        window->cmdPrint->click();
        EXPECT_EQ(during, "Printing 1/2: a.jpg (the window closes after this job)") << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, kHangMs)) << c.name;
        EXPECT_EQ(fx.pictures.size(), 1u) << c.name;
        // Does nothing after a successful close, since the pointer is null; otherwise it frees the
        // window before the next round.
        delete window.data();
    }
}

TEST_F(WindowRequests, EnterOnAFocusedButtonPressesIt)
{
    fx.ui.answerYes = false;  // the confirmation shows that the print button was pressed
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    TfrmMain window(fx.services);
    // The window lives on the stack, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    orbelin::testing::ListBatch(window, 2, u"/data/", {u"   1  a.jpg"});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const auto& k : keys) {
        // The confirmations add up over the rounds, so each press is measured against the count
        // just before it. The answer is no, which is why no picture is printed at the end.
        const qsizetype asked = fx.ui.confirmations.size();
        window.cmdPrint->setFocus();
        QTest::keyClick(window.cmdPrint, k.key, k.modifiers);
        EXPECT_EQ(fx.ui.confirmations.size(), asked + 1) << k.name << " on 连续打印";

        window.Button3->setFocus();
        QTest::keyClick(window.Button3, k.key, k.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.PopupMenu1->isVisible(); }, kHangMs))
            << k.name << " on 选择操作";
        window.PopupMenu1->hide();
        // The menu has to be gone before the next round, whose check for a visible menu would
        // otherwise pass without its key press.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.PopupMenu1->isVisible(); }, kHangMs));
    }
    EXPECT_TRUE(fx.pictures.empty());
}

TEST_F(WindowRequests, ANarrowWindowElidesItsStatusLineAndTheTooltipHoldsItAll)
{
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::u16string longName = u"a picture whose name is far longer than the narrowest window can show.jpg";
    orbelin::testing::ListBatch(*window, 2, u"/data/", {u"   1  " + longName});
    window->resize(window->minimumSize());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Taken before the batch puts the long name into the status line, so that a window widened by
    // the text is noticed.
    const int narrowest = window->width();
    QString shown, tooltip, text;
    // All three are read while the job runs, when the status line names the picture.
    fx.onPicture = [&](size_t) {
        shown = window->StatusLine->ShownText();
        tooltip = window->StatusLine->toolTip();
        text = window->StatusLine->text();
    };
    window->cmdPrint->click();
    EXPECT_TRUE(text.contains(QString::fromStdU16String(longName)));
    // U+2026 is the ellipsis that ends a shortened text; text() and the tooltip still hold the
    // whole name.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(tooltip, text);
    EXPECT_EQ(window->width(), narrowest) << "the status line widened the window";
    EXPECT_LE(window->StatusLine->width(), window->width());
    delete window.data();
}

TEST_F(WindowRequests, AnEmptyListSaysHowFilesComeIntoIt)
{
    TfrmMain window(fx.services);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Counts the pixels of the list's viewport that differ from its background colour, which shows
    // whether something is drawn without reading the text itself.
    const auto inkOf = [&] {
        const QImage picture = window.ListFiles->viewport()->grab().toImage();
        const QRgb base = window.ListFiles->palette().color(QPalette::Base).rgb();
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += picture.pixel(x, y) != base ? 1 : 0;
        return ink;
    };
    const int empty = inkOf();
    EXPECT_GT(empty, 0) << "the empty list shows nothing";
    window.Jobs().AppendChecked({u"   1  a.jpg"});
    window.ListFiles->viewport()->repaint();
    // The listed line draws ink of its own, so the count does not fall to zero; it only has to be
    // less than the longer placeholder took.
    EXPECT_LT(inkOf(), empty) << "the placeholder stays with a line listed";
    EXPECT_FALSE(orbelin::forms::JobListView::Placeholder().isEmpty());
}
