// GoogleTest main for the suites that need no Qt application: the system's text conversion is
// installed first, as the program installs it.
#include "platform/text/system_conversion.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    orbelin::text::InstallSystemConversion();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
