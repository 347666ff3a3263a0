/*
 * Drives the copies dialog in two ways. Some tests build the dialog themselves and feed it keys,
 * input-method events, drops or plain setText. The others call InputAFloat, which blocks in the
 * dialog's modal loop, so the user's part is queued with WhenDialogShows beforehand and runs
 * inside that call. FakeUi records messages and errors separately, which lets a test tell a
 * refused number from text that is no number. The last test reads window flags only and shows
 * nothing.
 */
#include "fakes/fake_ui.h"
#include "fakes/form_fixture.h"
#include "forms/uInputAFloat.h"
#include "forms/uToolCheck.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using orbelin::forms::InputAFloat;
using orbelin::forms::TfrmInputAFloat;
using orbelin::testing::FakeUi;

namespace {

// Acts on the modal dialog once it is up.
void WhenDialogShows(std::function<void(TfrmInputAFloat&)> act)
{
    // The timer cannot fire until an event loop runs, and the next one is the modal loop of
    // InputAFloat, so this must be called first. The action is captured by copy because the timer
    // fires after this function has returned. The action also has to close the dialog, or the
    // modal call does not return.
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<TfrmInputAFloat*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

}  // namespace

TEST(CopiesDialog, OnlyDigitsAndBackspaceCanBeTyped)
{
    FakeUi ui;
    TfrmInputAFloat dialog(ui);
    dialog.show();
    // Of these nine characters only 1, 2 and 3 reach the field; the letters, signs, space and tab
    // are dropped.
    QTest::keyClicks(dialog.EditFloat, "a1-2 +b3\t");
    EXPECT_EQ(dialog.EditFloat->text(), "123");
    QTest::keyClick(dialog.EditFloat, Qt::Key_Backspace);
    EXPECT_EQ(dialog.EditFloat->text(), "12");
    QTest::keyClick(dialog.EditFloat, Qt::Key_V, Qt::ControlModifier);  // a control character
    EXPECT_EQ(dialog.EditFloat->text(), "12");
}

TEST(CopiesDialog, AcceptsZeroToNineNineNineNineAndRefusesTheRest)
{
    const struct {
        QString typed;
        bool accepted;
        QString message;
    } cases[] = {
        {"", true, ""},  // becomes 1
        {"0", true, ""},
        {"9999", true, ""},
        {"0012", true, ""},
        {"10000", false, "最大打印份数不能超过9999份"},
        {"-5", false, "请输入正确的打印份数！"},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        TfrmInputAFloat dialog(ui);
        dialog.EditFloat->setText(c.typed);  // a paste reaches the field unfiltered
        dialog.cmdEnsureClick();
        EXPECT_EQ(!dialog.iscancel, c.accepted) << c.typed.toStdString();
        // A refusal gives exactly one message and an accepted entry none: 10000 is told the limit,
        // while -5 is asked for a proper number.
        EXPECT_EQ(ui.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

TEST(CopiesDialog, RunsModallyAndReturnsTheNumber)
{
    const struct {
        QString typed;
        bool confirm;
        bool result;
        int32_t value;
    } cases[] = {
        {"", true, true, 1},
        {"0012", true, true, 12},
        {"", false, false, 7},  // cancelling after emptying the field changes nothing
    };
    for (const auto& c : cases) {
        FakeUi ui;
        // Starts at 7, a number no confirmed case produces, so the cancelled case shows that the
        // caller's variable was left alone.
        int32_t value = 7;
        QString shownText, caption, label;
        WhenDialogShows([&](TfrmInputAFloat& dialog) {
            shownText = dialog.EditFloat->text();
            caption = dialog.windowTitle();
            label = dialog.Label1->text();
            dialog.EditFloat->setText(c.typed);
            (c.confirm ? dialog.cmdEnsure : dialog.cmdCancel)->click();
        });
        EXPECT_EQ(InputAFloat(ui, "输入新的打印份数", "", value), c.result);
        EXPECT_EQ(value, c.value);
        // The field opens with the caller's current value, read before the action overwrites it.
        EXPECT_EQ(shownText, "7");
        EXPECT_EQ(caption, "输入新的打印份数");
        EXPECT_EQ(label, "输入新的打印份数");
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}

TEST(CopiesDialog, APastedTextThatIsNoNumberIsReportedAndTheDialogStaysOpen)
{
    FakeUi ui;
    int32_t value = 1;
    bool stillOpen = false;
    WhenDialogShows([&](TfrmInputAFloat& dialog) {
        dialog.EditFloat->setText("abc");
        dialog.cmdEnsure->click();
        // Must be read before the cancel click below, which closes the dialog and ends the modal
        // loop.
        stillOpen = dialog.isVisible();
        dialog.cmdCancel->click();
    });
    EXPECT_FALSE(InputAFloat(ui, "输入新的打印份数", "", value));
    EXPECT_TRUE(stillOpen);
    // Text that does not parse arrives in errors, not in messages, where the range refusals go.
    EXPECT_EQ(ui.errors, QStringList{"'abc' is not a valid integer value"});
    EXPECT_EQ(value, 1);
}

TEST(CopiesDialog, KeysActAsInADialog)
{
    // Each case starts with "312" in the field and the focus where it says, then presses keys.
    enum class Focus { Field, Cancel, Ensure };
    const struct {
        const char* name;
        Focus focus;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        bool result;         // the dialog confirmed
        QString fieldAtEnd;  // when it is still open, or what was confirmed
    } cases[] = {
        {"Enter in the field confirms", Focus::Field, {{Qt::Key_Return, {}}}, true, "312"},
        {"Enter on 取消 cancels", Focus::Cancel, {{Qt::Key_Return, {}}}, false, "312"},
        {"Enter on 确认 confirms", Focus::Ensure, {{Qt::Key_Enter, Qt::KeypadModifier}}, true, "312"},
        {"Shift+Tab to 取消, Enter cancels",
         Focus::Field,
         {{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, {}}},
         false,
         "312"},
        {"Home, Delete deletes",
         Focus::Field,
         {{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Return, {}}},
         true,
         "12"},
        {"Esc cancels", Focus::Field, {{Qt::Key_Escape, {}}}, false, "312"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUi ui;
        int32_t value = 1;
        QString fieldAtEnd;
        WhenDialogShows([&](TfrmInputAFloat& dialog) {
            dialog.EditFloat->setText("312");
            // Keyboard focus takes effect only in an active window, so the focus is set after the
            // wait.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QWidget* focus = c.focus == Focus::Field    ? static_cast<QWidget*>(dialog.EditFloat)
                             : c.focus == Focus::Cancel ? dialog.cmdCancel
                                                        : dialog.cmdEnsure;
            focus->setFocus();
            // The target is looked up again for each key because a key may move the focus:
            // Shift+Tab goes from the field to 取消, and the Return after it must land there. With
            // Home and Delete the 3 goes, and Return then confirms 12.
            for (const auto& [key, modifiers] : c.keys)
                if (QWidget* target = dialog.focusWidget())
                    QTest::keyClick(target, key, modifiers);
            // Taken before the fallback cancel. If the keys left the dialog open, that click ends
            // the modal loop, so a failing case yields a wrong result instead of a hang.
            fieldAtEnd = dialog.EditFloat->text();
            if (dialog.isVisible())
                dialog.cmdCancel->click();
        });
        EXPECT_EQ(InputAFloat(ui, "输入新的打印份数", "", value), c.result);
        EXPECT_EQ(fieldAtEnd, c.fieldAtEnd);
        // A confirmed case returns the field as a number, for instance 12 after the deletion; a
        // cancelled one keeps the initial 1.
        EXPECT_EQ(value, c.result ? c.fieldAtEnd.toInt() : 1);
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}

TEST(CopiesDialog, TextFromAnInputMethodOrADropMeetsTheTypingRule)
{
    FakeUi ui;
    TfrmInputAFloat dialog(ui);
    dialog.show();
    dialog.EditFloat->setFocus();

    // An input method commits text without key presses, so a filter on key events alone would let
    // it through.
    const auto commit = [&](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(dialog.EditFloat, &event);
    };
    commit("1");
    commit("\uFF12\uFF13");  // full-width digits from a Chinese input method
    // Committed text is filtered character by character: the full-width digits above add nothing,
    // and here the a is dropped and the 4 kept, which turns 1 into 14.
    commit("a4");
    EXPECT_EQ(dialog.EditFloat->text(), "14");

    // sendEvent delivers synchronously, so the mime data and the events may live on the stack.
    const auto dropText = [&](const QString& text) {
        QMimeData data;
        data.setText(text);
        // As a drag from another program arrives: it enters, moves, then drops.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.EditFloat, &enter);
        QDragMoveEvent move(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.EditFloat, &move);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.EditFloat, &drop);
    };
    // Unlike a commit, a drop is taken or refused as a whole: the 9 does not get in beside the x.
    dropText("x9");
    EXPECT_EQ(dialog.EditFloat->text(), "14");
    dropText("5");
    // Only the presence of the 5 is checked, since the place where it is inserted depends on the
    // drop point.
    EXPECT_TRUE(dialog.EditFloat->text().contains('5'));
}

TEST(FixedDialogs, OnlyTheCloseButtonIsInTheTitleBar)
{
    FakeUi ui;
    TfrmInputAFloat copies(ui);
    orbelin::testing::FormFixture fx;
    orbelin::forms::TfrmToolCheck detection(fx.services);
    // The casts give both pointers one type, which the braced list needs.
    for (const QDialog* dialog : {static_cast<QDialog*>(&copies), static_cast<QDialog*>(&detection)}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        // With this hint Qt leaves out its default title-bar buttons, so just those asked for
        // explicitly remain.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << dialog->objectName().toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}
