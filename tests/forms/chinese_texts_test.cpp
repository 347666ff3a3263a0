// The program's own texts as a user reads them: in Chinese with the embedded catalogue, in their
// English source form for a user who chose English messages.
#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/installed_translations.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::InstalledTranslations;
using orbelin::testing::ListBatch;
using orbelin::testing::RecordingServers;

namespace {

struct LocaleCase {
    const char* name;
    orbelin::ui::InterfaceLanguage language;
    const char* refusal;  // "%1" stands for the hand-over file's path
    const char* reason;
    const char* loadError;  // "%1" as above
};

const LocaleCase kCases[] = {
    {"Chinese", orbelin::ui::InterfaceLanguage::Chinese, "无法打开文件“%1”：该文件是符号链接，为安全起见不予读取。",
     "文件“/docs/missing.xls”不存在。",
     "交接文件“%1”不完整：缺少第 5 行（List index out of bounds (4)）。请在配套软件中重新发送这批打印任务。"},
    {"English", orbelin::ui::InterfaceLanguage::English, "Cannot open file \"%1\". It is a symbolic link.",
     "The file “/docs/missing.xls” does not exist.",
     "The hand-over file \"%1\" is incomplete: line 5 is missing (List index out of bounds (4)). Send this batch "
     "again from the companion application."},
};

}  // namespace

TEST(ChineseTextsTest, AHandOverRefusalReadsInTheInterfacesLanguage)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const InstalledTranslations translations(c.language);
        FormFixture fx;
        fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
        QFile::link("/etc/hostname", fx.temp.FilePath("OrbelinexPara.Dat"));
        std::unique_ptr<TfrmMain> window = std::make_unique<TfrmMain>(fx.services);
        window->show();
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window.get(), &activation);

        EXPECT_EQ(fx.ui.errors, QStringList{QString::fromUtf8(c.refusal).arg(fx.temp.FilePath("OrbelinexPara.Dat"))})
            << fx.ui.errors.join(u'|').toStdString();
    }
}

// What the user reads when the companion left a para file short: the file, the line counted from
// 1, what to do, and the index the companion's developers look for.
TEST(ChineseTextsTest, AShortHandOverNamesTheFileTheLineAndWhatToDo)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const InstalledTranslations translations(c.language);
        FormFixture fx;
        fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
        fx.temp.Write("OrbelinexPara.Dat", "/d/\r\n1\r\n2\r\n3\r\n");
        fx.temp.Write("OrbelinexData.Dat", "   1  a.doc\r\n");
        std::unique_ptr<TfrmMain> window = std::make_unique<TfrmMain>(fx.services);
        window->show();
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window.get(), &activation);

        EXPECT_EQ(fx.ui.errors, QStringList{QString::fromUtf8(c.loadError).arg(fx.temp.FilePath("OrbelinexPara.Dat"))})
            << fx.ui.errors.join(u'|').toStdString();
    }
}

TEST(ChineseTextsTest, AnOfficeServersReasonReadsInTheInterfacesLanguage)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const InstalledTranslations translations(c.language);
        RecordingServers servers;
        // The spreadsheet server's fifth request is the Open of the batch's one spreadsheet.
        servers.Register("ket.Application",
                         {"--raw-reply", "Open",
                          R"({"id": 5, "error": "gone", "reason": {"kind": "missing", "file": "/docs/missing.xls"}})"});
        FormFixture fx{&servers.factory};
        TfrmMain window(fx.services);
        ListBatch(window, 2, u"/docs/", {u"   1  missing.xls"});
        window.cmdPrint->click();

        EXPECT_EQ(fx.ui.errors, QStringList{QString::fromUtf8(c.reason)}) << fx.ui.errors.join(u'|').toStdString();
    }
}

// Qt's own buttons are Chinese from Qt's catalogue where Qt has it installed (the package
// depends on qt6-translations-l10n; the Windows installer puts it beside the program): the
// program finds it by name whatever the locale.
TEST(ChineseTextsTest, QtsInstalledCatalogueHasTheChineseButtons)
{
    QTranslator installed;
    ASSERT_TRUE(installed.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    EXPECT_EQ(installed.translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    EXPECT_EQ(installed.translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
}
