// A server started under a locale the machine lacks (a companion application's LANG=zh_CN.UTF-8
// on a machine without that locale), or under C, still opens documents with Chinese names.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"
#include "support/scoped_variable.h"

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;
using testing::ScopedVariable;

struct LocaleCase {
    const char* name;
    const char* variable;
    const char* value;
};

class FileNameLocale : public OfficeServerCases<LocaleCase> {};

TEST_P(FileNameLocale, ADocumentWithAChineseNamePrints)
{
    const QString path = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("报告.docx"));
    Variant application = [&] {
        const ScopedVariable locale(GetParam().variable, GetParam().value);  // for the server's start
        return CreateOleObject(factory(), u"word.Application");
    }();

    application.Get(u"Documents").Call(u"open", {Variant::StringByRef(path.toStdU16String())}).Call(u"printout");
    application.Call(u"quit");

    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].text.contains(kWordText)) << jobs[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, FileNameLocale,
                         ::testing::Values(LocaleCase{"MissingLocale", "LC_ALL", "xx_XX.UTF-8"},
                                           LocaleCase{"PlainC", "LC_ALL", "C"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace orbelin::office
