// The private scheduler itself: it comes up and names its default queue whatever language the
// user's tools speak (CUPS translates its tools' messages from LANG and LC_ALL on its own, even
// where the C library has no such locale).
#include "support/private_cups.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace orbelin::testing {
namespace {

// One variable set for the test's life, restored afterwards.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentVariable() { old_ ? qputenv(name_, *old_) : qunsetenv(name_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

class PrivateCupsInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(PrivateCupsInLanguage, StartsAndNamesItsDefaultQueue)
{
    const EnvironmentVariable all("LC_ALL", GetParam()), lang("LANG", GetParam());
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
