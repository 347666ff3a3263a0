// GoogleTest main for window tests on a real X server without a window manager: Xvfb starts
// before the application, which then uses the xcb platform on it.
#include "fakes/xvfb_display.h"
#include "platform/text/system_conversion.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    orbelin::testing::XvfbDisplay display;
    qputenv("DISPLAY", display.Name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    orbelin::text::InstallSystemConversion();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
