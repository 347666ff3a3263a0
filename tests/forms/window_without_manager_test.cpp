// The main window on an X display with no window manager and no input: nothing activates it,
// yet the hand-over is taken in and an unattended batch prints and closes the window.
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;

TEST(WindowWithoutManager, APlainHandOverFillsTheListAndIsDeleted)
{
    FormFixture fx;
    // The hand-over files must be there before the window is shown, because it reads them during
    // its first activation work.
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    fx.temp.Write("OrbelinexPara.Dat", "/data\r\n10\r\n10\r\n640\r\n480\r\n");
    fx.temp.Write("OrbelinexData.Dat", "   1  a.doc\r\n   2  b.jpg\r\n");
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    window->show();

    // The list is filled by the time this flag falls; waiting for it also runs the event loop that
    // the work needs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->IsFirstAct; }, 5000));
    EXPECT_EQ(window->Jobs().Count(), 2);
    EXPECT_TRUE(window->Jobs().Checked(0) && window->Jobs().Checked(1));
    EXPECT_FALSE(fx.temp.Exists("OrbelinexPara.Dat"));
    EXPECT_FALSE(fx.temp.Exists("OrbelinexData.Dat"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(fx.ui.errors.isEmpty());
    delete window.data();
}

TEST(WindowWithoutManager, AnUnattendedHandOverPrintsAndClosesTheWindow)
{
    orbelin::testing::RecordingServers servers;
    servers.Register("ket.Application");  // a WPS batch starts WPS Spreadsheets first
    FormFixture fx{&servers.factory};
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    // The last two values, 100 and 150, are the size at which the picture is expected to print
    // below.
    fx.temp.Write("OrbelinexParaSP.Dat", "/data/\r\n1\r\n10\r\n10\r\n640\r\n480\r\n100\r\n150\r\n");
    fx.temp.Write("OrbelinexDataSP.Dat", "   2  b.jpg\r\n   1  c.pdf\r\n");
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    window->show();

    // A window that closes itself is also deleted, which sets the QPointer to null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "the window did not close by itself";
    const FormFixture::Picture copy{u"/data/b.jpg", 100, 150};
    // The count of 2 before b.jpg gives two equal entries; c.pdf leaves no picture and raises no
    // error.
    EXPECT_EQ(fx.pictures, (std::vector<FormFixture::Picture>{copy, copy}));
    // Nobody is there to answer, so an unattended batch must not ask before it prints.
    EXPECT_TRUE(fx.ui.confirmations.isEmpty());
    EXPECT_TRUE(fx.ui.errors.isEmpty());
    EXPECT_FALSE(fx.temp.Exists("OrbelinexParaSP.Dat"));
    delete window.data();
}

// "Open with" from a file manager: the given files are the batch, and they print.
TEST(WindowWithoutManager, FilesGivenOnTheCommandLineAreListedAndPrint)
{
    orbelin::testing::RecordingServers servers;
    servers.Register("ket.Application");
    servers.Register("kwps.Application");
    FormFixture fx{&servers.factory};
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    QTemporaryDir docs;
    QDir(docs.path()).mkdir("sub");
    // Empty files are enough: the servers and the fixture record what they are asked to print.
    for (const char* name : {"sub/a.docx", "b.jpg"})
        QFile(docs.filePath(name)).open(QIODevice::WriteOnly);
    const std::u16string dir = docs.path().toStdU16String();
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    // Set before the window is shown, since the first activation turns these files into the list.
    window->StartupFiles = {dir + u"/sub/a.docx", dir + u"/b.jpg"};
    window->show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsFirstAct; }, 5000));
    // The directory the files share becomes the source path, with a slash at its end, and each
    // line holds the rest of its path: sub/a.docx keeps its folder. Each file gets a count of 1.
    EXPECT_EQ(window->DocPath, dir + u"/");
    ASSERT_EQ(window->Jobs().Count(), 2);
    EXPECT_EQ(window->Jobs().Line(0), u"   1  sub/a.docx");
    EXPECT_EQ(window->Jobs().Line(1), u"   1  b.jpg");
    EXPECT_TRUE(window->Jobs().Checked(0) && window->Jobs().Checked(1));

    window->cmdPrint->click();
    // The log writes the path in quotes, so the line looked for has the form call open
    // ["<directory>/sub/a.docx"].
    EXPECT_TRUE(
        servers.Calls("kwps.Application").contains("call open [" + docs.filePath("sub/a.docx").prepend('"') + "\"]"))
        << servers.Calls("kwps.Application").join('\n').toStdString();
    // No hand-over gives a size here, and the picture prints at 210 by 297.
    EXPECT_EQ(fx.pictures, (std::vector<FormFixture::Picture>{{dir + u"/b.jpg", 210, 297}}));
    delete window.data();
}

TEST(WindowWithoutManager, AWaitingHandOverWinsOverGivenFiles)
{
    FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    fx.temp.Write("OrbelinexPara.Dat", "/data\r\n10\r\n10\r\n640\r\n480\r\n");
    fx.temp.Write("OrbelinexData.Dat", "   2  handed.doc\r\n");
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    // Lies outside /data, so a given file that got into the batch would show in the source path as
    // well as in the list.
    window->StartupFiles = {u"/elsewhere/given.jpg"};
    window->show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsFirstAct; }, 5000));
    // The hand-over wrote /data without a slash; the window adds it, because the names of the
    // lines are put straight after this path.
    EXPECT_EQ(window->DocPath, u"/data/");
    ASSERT_EQ(window->Jobs().Count(), 1);
    EXPECT_EQ(window->Jobs().Line(0), u"   2  handed.doc");
    delete window.data();
}

// A hand-over computed for a larger screen (or another scale) still leaves both buttons on this
// one: the window is moved and shrunk onto the screen's available area.
TEST(WindowWithoutManager, AHandOverLargerThanTheScreenIsKeptOnIt)
{
    FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    // With a top of -40 and a size of 2000 by 1500, this frame has to be moved as well as shrunk
    // on a smaller screen.
    fx.temp.Write("OrbelinexPara.Dat", "/data\r\n900\r\n-40\r\n2000\r\n1500\r\n");
    fx.temp.Write("OrbelinexData.Dat", "   1  a.doc\r\n");
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->IsFirstAct; }, 5000));
    QTest::qWait(100);  // the X server's answer to the move and resize

    // The frame is compared with the available area, not the whole screen, so space kept by panels
    // counts as outside.
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " " << window->frameGeometry().width()
        << "x" << window->frameGeometry().height();
    // A window that fits could still cut off its contents, so each button's rectangle is checked
    // too, in screen coordinates.
    for (QWidget* button : {static_cast<QWidget*>(window->cmdPrint), static_cast<QWidget*>(window->Button3)})
        EXPECT_TRUE(available.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    delete window.data();
}

// However small the window is made, the right-anchored buttons stay off the labels and the
// source directory, and a list line is as tall as its font.
TEST(WindowWithoutManager, TheSmallestWindowKeepsItsControlsApartAndLinesWhole)
{
    FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    QPointer<TfrmMain> window = new TfrmMain(fx.services);
    // Listed by hand, as there is no hand-over; without a row, sizeHintForRow(0) would return -1
    // below.
    window->Jobs().AppendChecked({u"   1  jpg gap.jpg"});
    window->show();
    // Qt does not let the window go below its minimum size, so asking for 50 by 50 gives the
    // smallest one it allows.
    window->resize(50, 50);
    QTest::qWait(100);

    // A widget's position is relative to its parent, so the rectangles are brought into the
    // window's coordinates before they are compared.
    const auto inWindow = [&](QWidget* w) { return QRect(w->mapTo(window.data(), QPoint(0, 0)), w->size()); };
    EXPECT_FALSE(inWindow(window->cmdPrint).intersects(inWindow(window->Label3)));
    EXPECT_FALSE(inWindow(window->Button3).intersects(inWindow(window->EditSouPath)));
    EXPECT_FALSE(inWindow(window->Button3).intersects(inWindow(window->Label2)));
    EXPECT_GE(window->ListFiles->sizeHintForRow(0), QFontMetrics(window->ListFiles->font()).height());
    // A floor of 15 pixels that holds even when the font is smaller than that.
    EXPECT_GE(window->ListFiles->sizeHintForRow(0), 15);
    delete window.data();
}
