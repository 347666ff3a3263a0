// Under a window manager (openbox): the dialogs of fixed size ask for a frame with a close button
// only (_MOTIF_WM_HINTS), are offered no maximise (_NET_WM_ALLOWED_ACTIONS), and come back when
// the manager minimises them anyway (openbox offers minimise to any dialog).
#include "fakes/fake_ui.h"
#include "fakes/form_fixture.h"
#include "forms/uInputAFloat.h"
#include "forms/uToolCheck.h"
#include "platform/ui/qt_ui_services.h"

#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using orbelin::testing::FormFixture;

namespace {

constexpr int kHangMs = 30000;  // only catches a hang

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    tool.waitForFinished(kHangMs);
    return QString::fromLatin1(tool.readAllStandardOutput());
}

QString Property(const QWidget& window, const char* name)
{
    return RunTool("xprop", {"-id", QString::number(window.winId()), name});
}

// The functions word of _MOTIF_WM_HINTS ("... = 0x3, 0x26, 0x1e, 0x0, 0x0"): what the window
// allows the manager to do with it.
unsigned MotifFunctions(const QWidget& window)
{
    const QString hints = Property(window, "_MOTIF_WM_HINTS").section(u'=', 1);
    return hints.section(u',', 1, 1).trimmed().toUInt(nullptr, 16);
}

class SeesMinimised : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized())
            seen = true;
        return false;
    }
};

}  // namespace

TEST(DialogFrames, FixedDialogsOfferCloseButNeitherMinimiseNorMaximise)
{
    FormFixture fx;
    orbelin::testing::FakeUi boxes;
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    } dialogs[] = {
        {"detection", [&] { return std::make_unique<orbelin::forms::TfrmToolCheck>(fx.services); }},
        {"copies", [&] { return std::make_unique<orbelin::forms::TfrmInputAFloat>(boxes); }},
        {"message box",
         [] { return orbelin::ui::MakeMessageBox(QMessageBox::Warning, "text", QMessageBox::Yes | QMessageBox::No); }},
    };
    for (const auto& d : dialogs) {
        const std::unique_ptr<QWidget> dialog = d.make();
        dialog->setWindowModality(Qt::ApplicationModal);  // as exec() shows it
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << d.name;
        QString actions;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (actions = Property(*dialog, "_NET_WM_ALLOWED_ACTIONS")).contains("_NET_WM_ACTION_CLOSE"); },
            kHangMs))
            << d.name << ": " << actions.toStdString();
        EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE")) << d.name << ": " << actions.toStdString();
        constexpr unsigned kMinimise = 0x8, kMaximise = 0x10, kAll = 0x1;
        EXPECT_EQ(MotifFunctions(*dialog) & (kMinimise | kMaximise | kAll), 0u) << d.name;

        // Minimised by the manager all the same (its own title bar's button, or a tool).
        SeesMinimised minimised;
        dialog->installEventFilter(&minimised);
        RunTool("xdotool", {"windowminimize", QString::number(dialog->winId())});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return minimised.seen && !dialog->isMinimized() &&
                       !Property(*dialog, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN");
            },
            kHangMs))
            << d.name << " stays minimised";
        dialog->removeEventFilter(&minimised);
        dialog->hide();
    }
}
