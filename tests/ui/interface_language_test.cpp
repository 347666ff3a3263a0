// The interface's language from the user's messages locale: Chinese unless English is chosen.
#include "platform/ui/interface_language.h"

#include <gtest/gtest.h>

using orbelin::ui::InterfaceLanguage;
using orbelin::ui::LanguageForMessagesEnvironment;
using orbelin::ui::MessagesEnvironment;

namespace {

constexpr InterfaceLanguage zh = InterfaceLanguage::Chinese;
constexpr InterfaceLanguage en = InterfaceLanguage::English;

}  // namespace

TEST(InterfaceLanguage, EnglishOnlyWhereEnglishMessagesAreChosen)
{
    const struct {
        MessagesEnvironment environment;  // LC_ALL, LC_MESSAGES, LANG, LANGUAGE
        InterfaceLanguage expected;
    } cases[] = {
        {{}, zh},
        {{"", "", "C", ""}, zh},
        {{"", "", "C.UTF-8", ""}, zh},
        {{"", "", "POSIX", ""}, zh},
        // LANG alone is a default, not a choice of language.
        {{"", "", "en_US.UTF-8", ""}, zh},
        {{"", "", "en_GB", ""}, zh},
        {{"", "", "zh_CN.UTF-8", ""}, zh},
        // The first of LC_ALL and LC_MESSAGES that is set and not empty.
        {{"", "en_US.UTF-8", "", ""}, en},
        {{"", "en_GB", "zh_CN.UTF-8", ""}, en},
        {{"", "en", "C.UTF-8", ""}, en},
        {{"en@quot", "", "", ""}, en},
        {{"en_US.UTF-8", "zh_CN.UTF-8", "", ""}, en},
        {{"C.UTF-8", "en_US.UTF-8", "", ""}, zh},
        {{"zh_CN.UTF-8", "en_US.UTF-8", "", ""}, zh},
        {{"", "zh_TW", "en_US.UTF-8", ""}, zh},
        {{"", "de_DE.UTF-8", "", ""}, zh},
        {{"", "POSIX", "", ""}, zh},
        // Not English, only beginning like it.
        {{"", "eo.UTF-8", "", ""}, zh},
        {{"", "enx_XX", "", ""}, zh},
        // LANGUAGE's first entry, before the locale, unless the locale is C or POSIX.
        {{"", "", "zh_CN.UTF-8", "en:zh"}, en},
        {{"", "", "en_US.UTF-8", "en_US:en"}, en},
        {{"", "", "C.UTF-8", "en:zh"}, en},
        {{"", "", "de_DE.UTF-8", ":en_GB"}, en},
        {{"", "en_US.UTF-8", "", "zh_CN:en"}, zh},
        {{"", "", "C", "en:zh"}, zh},
        {{"POSIX", "", "en_US.UTF-8", "en"}, zh},
        {{"", "", "", "en"}, zh},
        {{"", "en_US.UTF-8", "", ":"}, en},
    };
    for (const auto& c : cases) {
        const MessagesEnvironment& e = c.environment;
        SCOPED_TRACE("LC_ALL=" + e.lcAll + " LC_MESSAGES=" + e.lcMessages + " LANG=" + e.lang +
                     " LANGUAGE=" + e.language);
        EXPECT_EQ(LanguageForMessagesEnvironment(e), c.expected);
    }
}
