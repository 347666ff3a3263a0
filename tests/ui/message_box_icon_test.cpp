// The boxes the program shows, as Qt draws them: the icon tells a plain message, the program's
// own notice and an error apart.
#include "platform/ui/qt_ui_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

TEST(MessageBoxIcon, EachKindOfBoxCarriesItsIcon)
{
    orbelin::ui::QtUiServices ui;
    const struct {
        const char* kind;
        std::function<void()> show;
        QMessageBox::Icon icon;
    } cases[] = {
        // The described boxes (the copies dialog's, the picture's) carry none.
        {"message", [&] { ui.ShowMessage("请输入正确的打印份数！"); }, QMessageBox::NoIcon},
        {"notice", [&] { ui.ShowNotice("以下文件未能加入列表：\n/a&b.jpg"); }, QMessageBox::Information},
        {"error", [&] { ui.ReportError("打印失败"); }, QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Whatever box comes up is looked at and closed; the show returns once it is closed.
        QMessageBox::Icon seen = QMessageBox::Question;
        QTimer looker;
        QObject::connect(&looker, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                seen = box->icon();
                box->accept();
            }
        });
        looker.start(10);
        c.show();
        EXPECT_EQ(seen, c.icon);
    }
}
