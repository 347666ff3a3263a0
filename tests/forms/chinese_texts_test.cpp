// The program's own texts as a user reads them: in Chinese with the embedded catalogue under a
// Chinese locale, in their English source form under any other.
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "platform/ui/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::RecordingServers;

namespace {

struct LocaleCase {
    const char* locale;
    const char* refusal;  // "%1" stands for the hand-over file's path
    const char* reason;
    const char* loadError;  // "%1" as above
};

const LocaleCase kCases[] = {
    {"zh_CN.UTF-8", "无法打开文件“%1”：该文件是符号链接，为安全起见不予读取。", "文件“/docs/missing.xls”不存在。",
     "交接文件“%1”不完整：缺少第 5 行（List index out of bounds (4)）。请在配套软件中重新发送这批打印任务。"},
    {"C.UTF-8", "Cannot open file \"%1\". It is a symbolic link.", "The file “/docs/missing.xls” does not exist.",
     "The hand-over file \"%1\" is incomplete: line 5 is missing (List index out of bounds (4)). Send this batch "
     "again from the companion application."},
};

// The program's translations as it installs them at start, for the case's locale.
class InstalledTranslations {
public:
    explicit InstalledTranslations(const char* locale)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale).section(u'.', 0, 0)));
        orbelin::ui::InstallQtTranslations(*QCoreApplication::instance());
    }
    ~InstalledTranslations()
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
    }
};

}  // namespace

TEST(ChineseTextsTest, AHandOverRefusalReadsInTheLocalesLanguage)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        const InstalledTranslations translations(c.locale);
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
        SCOPED_TRACE(c.locale);
        const InstalledTranslations translations(c.locale);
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

TEST(ChineseTextsTest, AnOfficeServersReasonReadsInTheLocalesLanguage)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        const InstalledTranslations translations(c.locale);
        RecordingServers servers;
        // The spreadsheet server's fifth request is the Open of the batch's one spreadsheet.
        servers.Register("ket.Application",
                         {"--raw-reply", "Open",
                          R"({"id": 5, "error": "gone", "reason": {"kind": "missing", "file": "/docs/missing.xls"}})"});
        FormFixture fx{&servers.factory};
        TfrmMain window(fx.services);
        orbelin::DocToolType = 2;
        window.DocPath = u"/docs/";
        window.Jobs().AppendChecked({u"   1  missing.xls"});
        window.cmdPrint->click();

        EXPECT_EQ(fx.ui.errors, QStringList{QString::fromUtf8(c.reason)}) << fx.ui.errors.join(u'|').toStdString();
    }
}
