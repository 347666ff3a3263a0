#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "fakes/fake_ui.h"
#include "forms/uInputAFloat.h"

using orbelin::forms::InputAFloat;
using orbelin::forms::TfrmInputAFloat;
using orbelin::testing::FakeUi;

namespace {

// Acts on the modal dialog once it is up.
void WhenDialogShows(std::function<void(TfrmInputAFloat&)> act)
{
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
        stillOpen = dialog.isVisible();
        dialog.cmdCancel->click();
    });
    EXPECT_FALSE(InputAFloat(ui, "输入新的打印份数", "", value));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ui.errors, QStringList{"'abc' is not a valid integer value"});
    EXPECT_EQ(value, 1);
}
