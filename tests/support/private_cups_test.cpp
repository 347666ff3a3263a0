// The private scheduler itself: it comes up and names its default queue whatever language the
// user's tools speak (CUPS translates its tools' messages from LANG and LC_ALL on its own, even
// where the C library has no such locale).
#include "support/private_cups.h"

#include "support/scoped_variable.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace orbelin::testing {
namespace {

class PrivateCupsInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(PrivateCupsInLanguage, StartsAndNamesItsDefaultQueue)
{
    const ScopedVariable all("LC_ALL", GetParam()), lang("LANG", GetParam());
    std::optional<PrivateCups> cups;
    ASSERT_NO_THROW(cups.emplace());
    EXPECT_EQ(cups->DefaultQueue(), QString());
    cups->AddCaptureQueue("capture", true);
    EXPECT_EQ(cups->DefaultQueue(), "capture");
}

INSTANTIATE_TEST_SUITE_P(Locales, PrivateCupsInLanguage, ::testing::Values("C.UTF-8", "zh_CN.UTF-8"),
                         [](const auto& locale) { return locale.index == 0 ? "English" : "Chinese"; });

}  // namespace
}  // namespace orbelin::testing
