// GoogleTest main for tests that need a running Qt application (offscreen platform).
#include "platform/text/system_conversion.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    orbelin::text::InstallSystemConversion();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
