// GoogleTest main for window tests on a real X server with a window manager: Xvfb, then openbox
// on it, which the application finds managing the screen when it starts.
#include "fakes/xvfb_display.h"
#include "platform/text/system_conversion.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The manager has announced itself on the root window.
bool Managed(const QString& display)
{
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("LC_ALL", "C");
    xprop.setProcessEnvironment(environment);
    xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    return xprop.waitForFinished(10000) && xprop.readAllStandardOutput().contains("window id #");
}

}  // namespace

int main(int argc, char** argv)
{
    orbelin::testing::XvfbDisplay display;
    QProcess manager;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.Name());
    manager.setProcessEnvironment(environment);
    manager.start("openbox", {"--sm-disable"});
    if (!manager.waitForStarted(5000)) {
        std::fprintf(stderr, "openbox cannot be started (package openbox)\n");
        return 1;
    }
    const QDeadlineTimer deadline(30000);
    while (!Managed(display.Name())) {
        if (deadline.hasExpired() || manager.state() != QProcess::Running) {
            std::fprintf(stderr, "openbox did not take the display\n");
            return 1;
        }
        QThread::msleep(50);
    }
    qputenv("DISPLAY", display.Name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        QApplication app(argc, argv);
        orbelin::text::InstallSystemConversion();
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    manager.terminate();
    if (!manager.waitForFinished(3000))
        manager.kill();
    manager.waitForFinished(1000);
    return status;
}
