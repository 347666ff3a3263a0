// The local-server backend needs a QCoreApplication, as it has in the program.
#include "platform/text/system_conversion.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    orbelin::text::InstallSystemConversion();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
