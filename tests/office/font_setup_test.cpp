// The user's fontconfig setting as the server finds it: a FONTCONFIG_FILE that names no readable
// file leaves the system's configuration in force, and a configuration without any font is a
// failure that says so, never a server that ends without a word.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"
#include "support/scoped_variable.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;
using testing::ScopedVariable;

enum class Setting { Missing, Directory, NoFonts };

struct FontSetupCase {
    const char* name;
    Setting setting;
};

class FontSetup : public OfficeServerCases<FontSetupCase> {};

TEST_P(FontSetup, PrintsWithTheSystemFontsOrSaysThereAreNone)
{
    const QTemporaryDir scratch;
    const QString noFonts = scratch.filePath(QStringLiteral("no-fonts.conf"));
    QFile configuration(noFonts);
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    configuration.close();
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QString setting = GetParam().setting == Setting::Missing     ? QStringLiteral("/nonexistent")
                            : GetParam().setting == Setting::Directory ? scratch.path()
                                                                       : noFonts;
    const ScopedVariable fonts("FONTCONFIG_FILE", QFile::encodeName(setting));
    const ScopedVariable temp("TMPDIR", QFile::encodeName(temporary));
    const QString path = PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("fonts.xlsx"));

    Variant application = CreateOleObject(factory(), u"ket.Application");
    const std::optional<std::string> error = AutomationErrorOf([&] {
        application.Get(u"Workbooks").Call(u"Open", {Variant::StringByRef(path.toStdU16String())}).Call(u"PrintOut");
    });
    application.Call(u"quit");
    if (GetParam().setting == Setting::NoFonts) {
        ASSERT_TRUE(error.has_value()) << "printed without fonts";
        EXPECT_TRUE(QString::fromStdString(*error).contains(QStringLiteral("LibreOffice finds no fonts"))) << *error;
        EXPECT_EQ(cups().JobCount(), 0);
    } else {
        EXPECT_FALSE(error.has_value()) << *error;
        const std::vector<PrintedJob> jobs = PrintedJobs(1);
        ASSERT_EQ(jobs.size(), 1U);
        EXPECT_TRUE(jobs[0].text.contains(kSheetText)) << jobs[0].text.toStdString();
    }
    // The server removes its session directory as it ends, some moments after its reply to quit.
    const QDeadlineTimer ending(60000);
    while (!QDir(temporary).isEmpty() && !ending.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

INSTANTIATE_TEST_SUITE_P(FontconfigFile, FontSetup,
                         ::testing::Values(FontSetupCase{"Missing", Setting::Missing},
                                           FontSetupCase{"Directory", Setting::Directory},
                                           FontSetupCase{"NoFonts", Setting::NoFonts}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
