#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/uToolCheck.h"

#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using orbelin::forms::TfrmToolCheck;
using orbelin::testing::FormFixture;
using orbelin::testing::RecordingServers;

namespace {

// The fixture holds a pointer to the factory inside servers, so servers must be declared first: it
// is then built before fx and destroyed after it.
struct ToolCheckTest : ::testing::Test {
    RecordingServers servers;
    FormFixture fx{&servers.factory};
};

QStringList MemoLines(const TfrmToolCheck& dialog)
{
    return dialog.MemoHint->toPlainText().split('\n');
}

}  // namespace

TEST_F(ToolCheckTest, EachOutcomeWritesItsLinesAndProposesItsSuite)
{
    const QString start = "开始检测已安装的文档工具";
    const QString probeWps = "正在检测WPS Office..", probeMs = "正在检测MS Office..";
    const QString more = "以后可在软件界面中执行【文档工具重检】功能更换工具!";
    // A suite counts as installed only if it starts and also quits, so the third case reports WPS
    // as missing. The panel with the choice is enabled only when both are found; with none,
    // neither button is checked and WPS serves as the default.
    const struct {
        const char* name;
        bool wpsRegistered, wpsQuitFails, wordRegistered;
        QStringList lines;
        bool wpsChecked, msChecked, panelEnabled;
    } outcomes[] = {
        {"none",
         false,
         false,
         false,
         {start, probeWps, "未检测到WPS Office!", probeMs, "未检测到MSOffice!",
          "未检测到任何文档工具，默认采用WPS Office，下次启动依然检测!", "可百度搜索WPS Office最新版下载安装!"},
         false,
         false,
         false},
        {"WPS only",
         true,
         false,
         false,
         {start, probeWps, "WPS Office已经安装，默认选中WPS..", probeMs, "未检测到MSOffice!", more},
         true,
         false,
         false},
        {"MS only (WPS starts but fails to quit)",
         true,
         true,
         true,
         {start, probeWps, "未检测到WPS Office!", probeMs, "MS Office 已经安装..", "已选中MSOffice!", more},
         false,
         true,
         false},
        {"both",
         true,
         false,
         true,
         {start, probeWps, "WPS Office已经安装，默认选中WPS..", probeMs, "MS Office 已经安装..",
          "WPS Office/MS Office均成功检测到，WPS执行效率更高，默认采用WPS!", more},
         true,
         false,
         true},
    };
    for (const auto& o : outcomes) {
        // Registrations would otherwise carry over: the "none" case needs servers on which nothing
        // was registered.
        RecordingServers own;
        FormFixture f{&own.factory};
        if (o.wpsRegistered)
            own.Register("kwps.Application", o.wpsQuitFails ? QStringList{"--fail", "quit"} : QStringList{});
        if (o.wordRegistered)
            own.Register("word.Application");

        TfrmToolCheck dialog(f.services);
        EXPECT_TRUE(dialog.Timer1->isActive()) << o.name;
        // Calls the handler directly instead of waiting for the timer. It stops the timer, so the
        // detection does not repeat.
        dialog.Timer1Timer();
        EXPECT_FALSE(dialog.Timer1->isActive()) << o.name;
        EXPECT_EQ(MemoLines(dialog), o.lines) << o.name;
        EXPECT_EQ(dialog.rbWPSOffice->isChecked(), o.wpsChecked) << o.name;
        EXPECT_EQ(dialog.rbMSOffice->isChecked(), o.msChecked) << o.name;
        EXPECT_EQ(dialog.Panel1->isEnabled(), o.panelEnabled) << o.name;
        EXPECT_TRUE(f.ui.errors.isEmpty()) << o.name;
    }
}

TEST_F(ToolCheckTest, ProbesCreateAndQuitEachSuiteOnce)
{
    servers.Register("kwps.Application");
    servers.Register("word.Application");
    {
        // The inner scope destroys the dialog before the logs are read, so a suite call made
        // during its destruction would be noticed as well.
        TfrmToolCheck dialog(fx.services);
        dialog.Timer1Timer();
    }
    for (const char* suite : {"kwps.Application", "word.Application"}) {
        // One start and a lone quit: a probe opens no document and leaves no suite running.
        EXPECT_EQ(servers.Starts(suite), 1);
        EXPECT_EQ(servers.Calls(suite), QStringList{"call quit []"}) << suite;
    }
}

TEST_F(ToolCheckTest, ConfirmingStoresTheChosenSuite)
{
    servers.Register("kwps.Application");
    servers.Register("word.Application");
    // The second line shows that storing replaces the whole file; afterwards only the byte order
    // mark and the digit line remain.
    fx.temp.Write("OrbelinToolType.Ini", "2\r\nold second line\r\n");

    TfrmToolCheck proposed(fx.services);
    proposed.Timer1Timer();
    proposed.cmdSHClick();
    EXPECT_EQ(orbelin::DocToolType, 2);
    EXPECT_EQ(fx.temp.Read("OrbelinToolType.Ini"), "\xEF\xBB\xBF"
                                                   "2\r\n");

    // With both suites registered this dialog proposes WPS again, so the stored 1 can only come
    // from checking the other button.
    TfrmToolCheck switched(fx.services);
    switched.Timer1Timer();
    switched.rbMSOffice->setChecked(true);
    switched.cmdSHClick();
    EXPECT_EQ(orbelin::DocToolType, 1);
    EXPECT_EQ(fx.temp.Read("OrbelinToolType.Ini"), "\xEF\xBB\xBF"
                                                   "1\r\n");
    EXPECT_EQ(switched.result(), QDialog::Accepted);
}

TEST_F(ToolCheckTest, ConfirmingAlsoKeepsTheChoiceInTheUsersOwnPrivateCopy)
{
    servers.Register("kwps.Application");
    TfrmToolCheck dialog(fx.services);
    dialog.Timer1Timer();
    dialog.cmdSHClick();

    // The path ends with a slash, so userDir + ".." below names its parent directory, whose mode
    // is checked too.
    const QString userDir = QString::fromStdU16String(fx.settingLocations.user);
    QFile copy(userDir + "OrbelinToolType.Ini");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "\xEF\xBB\xBF"
                              "2\r\n");
    EXPECT_EQ(fx.temp.Read("OrbelinToolType.Ini"), "\xEF\xBB\xBF"
                                                   "2\r\n");
    // The configuration directories it made are the user's alone, as is the file.
    for (const QString& dir : {userDir, userDir + ".."}) {
        struct stat status {};
        ASSERT_EQ(stat(dir.toLocal8Bit().constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << dir.toStdString();
    }
    // In Qt's permission flags these bits are the rights of group and others; none of them may be
    // set.
    EXPECT_EQ(copy.permissions() & 0x0077, 0);
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}

TEST_F(ToolCheckTest, AnotherUsersTemporaryFileIsLeftAloneAndTheUsersCopyWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    servers.Register("word.Application");
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    ASSERT_EQ(chown(fx.temp.FilePath("OrbelinToolType.Ini").toLocal8Bit().constData(), 65534, 65534), 0);

    TfrmToolCheck dialog(fx.services);
    dialog.Timer1Timer();
    dialog.cmdSHClick();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(fx.ui.errors.isEmpty());
    // The foreign file keeps its 2 while the user's own copy below gets the new 1. The dialog
    // treats this as success: it is accepted and reports no error.
    EXPECT_EQ(fx.temp.Read("OrbelinToolType.Ini"), "2\r\n");
    QFile copy(QString::fromStdU16String(fx.settingLocations.user) + "OrbelinToolType.Ini");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "\xEF\xBB\xBF"
                              "1\r\n");
}

TEST_F(ToolCheckTest, ConfirmingBeforeTheDetectionUsesWpsAndStoresNothing)
{
    servers.Register("kwps.Application");
    TfrmToolCheck dialog(fx.services);
    // No probe has run, so there is no finding to store. WPS, type 2, applies to this run, and
    // without a file the next start detects again.
    dialog.cmdSHClick();
    EXPECT_EQ(orbelin::DocToolType, 2);
    EXPECT_FALSE(fx.temp.Exists("OrbelinToolType.Ini"));
    EXPECT_TRUE(servers.Log("kwps.Application").isEmpty());
}

TEST_F(ToolCheckTest, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    servers.Register("word.Application");
    // The directory does not exist, so writing the setting fails.
    orbelin::PubTmpPath = fx.temp.Path() + u"missing/";
    bool stillOpen = false;
    // Fires once ShowToolCheck has entered its modal loop, which is when activeModalWidget can
    // return the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TfrmToolCheck*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Timer1Timer();
        dialog->cmdSH->click();
        // Has to be read before the close below, which would make it false in any case.
        stillOpen = dialog->isVisible();
        dialog->close();
    });
    orbelin::forms::ShowToolCheck(fx.services);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(fx.ui.errors.size(), 1);
    EXPECT_TRUE(fx.ui.errors[0].contains("OrbelinToolType.Ini")) << fx.ui.errors[0].toStdString();
    // The choice takes effect for the running program even though it could not be stored.
    EXPECT_EQ(orbelin::DocToolType, 1);
}

TEST_F(ToolCheckTest, TheShownDialogDetectsAfterASecondAndClosingLeavesTheSettingUnchosen)
{
    servers.Register("kwps.Application");
    QStringList linesSeen;
    // Later than the dialog's own one-second timer, so the detection has run by itself when the
    // memo is read.
    QTimer::singleShot(1500, [&] {
        auto* dialog = dynamic_cast<TfrmToolCheck*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "文档工具自动检测");
        linesSeen = MemoLines(*dialog);
        dialog->close();
    });
    orbelin::forms::ShowToolCheck(fx.services);
    // The six lines of the "WPS only" outcome: start, two lines for each suite, and the closing
    // hint.
    EXPECT_EQ(linesSeen.size(), 6);
    EXPECT_EQ(orbelin::DocToolType, 0);
    EXPECT_FALSE(fx.temp.Exists("OrbelinToolType.Ini"));
}

TEST_F(ToolCheckTest, NeitherEscNorEnterInTheMemoClosesTheDialog)
{
    servers.Register("kwps.Application");
    bool openAfterKeys = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TfrmToolCheck*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->MemoHint->setFocus();
        // By default a QDialog closes on Esc and passes Enter on to its default button. Both Enter
        // keys and Esc are tried in the memo, then Esc on the button.
        QTest::keyClick(dialog->MemoHint, Qt::Key_Return);
        QTest::keyClick(dialog->MemoHint, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(dialog->MemoHint, Qt::Key_Escape);
        dialog->cmdSH->setFocus();
        QTest::keyClick(dialog->cmdSH, Qt::Key_Escape);
        openAfterKeys = dialog->isVisible();
        dialog->close();  // the title bar's close button still closes it
    });
    orbelin::forms::ShowToolCheck(fx.services);
    EXPECT_TRUE(openAfterKeys);
    // Still 0: Enter did not confirm the dialog either, since confirming would have set 2.
    EXPECT_EQ(orbelin::DocToolType, 0);
    EXPECT_FALSE(fx.temp.Exists("OrbelinToolType.Ini"));
}

// Enter or Space confirms from the start: the confirmation has the focus and shows it.
TEST_F(ToolCheckTest, TheConfirmationHasTheFocusFromTheStart)
{
    TfrmToolCheck dialog(fx.services);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.cmdSH->hasFocus());
    EXPECT_TRUE(dialog.cmdSH->isDefault());
}
