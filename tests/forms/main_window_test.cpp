/*
 * Drives TfrmMain through a fixture with a temporary directory and fakes for messages, prompts and
 * the office suites. A test writes the setting and hand-over files first, because the constructor
 * reads the setting and the first activation takes in the hand-over. It then builds the window,
 * activates it, and checks the job lines, the errors and notices the fakes kept, and which files
 * are left on disk. The command-line tests fill the window's startup fields between construction
 * and activation. DocToolType and PubTmpPath live outside the window, so they can still be read
 * after it is deleted.
 */
#include "fakes/form_fixture.h"
#include "forms/job_list_model.h"
#include "forms/print_command_line.h"
#include "forms/uMain.h"
#include "platform/ui/error_report.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;

namespace {

// Ends every line with CR LF, the last one too: {"a", "b"} becomes "a\r\nb\r\n".
QByteArray Lines(std::initializer_list<const char*> lines)
{
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

// Reads the model's stored lines, copies field included, and not the display text, which is cut
// for very long lines.
std::vector<std::u16string> EntryTexts(TfrmMain& window)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < window.Jobs().Count(); ++i)
        texts.push_back(window.Jobs().Line(i));
    return texts;
}

std::vector<bool> Checks(TfrmMain& window)
{
    std::vector<bool> checks;
    for (int i = 0; i < window.Jobs().Count(); ++i)
        checks.push_back(window.Jobs().Checked(i));
    return checks;
}

// The activation as the window system delivers it, through the default error report.
void Activate(TfrmMain& window)
{
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack and
    // its effects are there when Activate returns.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activation);
}

// The window is built on request and not in SetUp, so that a test can first write the files the
// constructor reads.
struct MainWindowTest : ::testing::Test {
    TfrmMain* Create()
    {
        // Overwrites the pointer without deleting an earlier window, so a test that calls this
        // repeatedly must delete each window itself.
        window = new TfrmMain(fx.services);
        return window;
    }
    // Runs before the members are destroyed, so the window goes before the services it was given.
    // If the window already destroyed itself, the pointer is null and the delete does nothing.
    void TearDown() override { delete window.data(); }

    FormFixture fx;
    // Turns null when the window is destroyed by any route, which is how the closing tests see
    // that it is gone.
    QPointer<TfrmMain> window;
};

}  // namespace

TEST_F(MainWindowTest, CreationSetsTheStartValuesAndReadsTheSetting)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    TfrmMain& w = *Create();
    EXPECT_TRUE(w.IsFirstAct);
    EXPECT_FALSE(w.HasPrint);
    EXPECT_EQ(w.DefaultPageWidth, 210);
    EXPECT_EQ(w.DefaultPageHeight, 297);
    EXPECT_EQ(w.TmpFilePath, fx.temp.Path());
    EXPECT_EQ(orbelin::PubTmpPath, fx.temp.Path());
    EXPECT_EQ(orbelin::DocToolType, 2);
    // A valid setting answers the question of the tool type, so no detection is shown.
    EXPECT_EQ(fx.toolChecksShown, 0);
    EXPECT_EQ(w.windowTitle(), "连续打印");
    EXPECT_EQ(w.cmdPrint->property("Tag").toInt(), 0);
    // Creation sets the interval but does not start the timer; it is found running only after a
    // hand-over has been taken in.
    EXPECT_FALSE(w.TimerAutoPrint->isActive());
    EXPECT_EQ(w.TimerAutoPrint->interval(), 200);
}

TEST_F(MainWindowTest, AnInvalidOrMissingSettingRunsTheDetection)
{
    // The value must match exactly: the space in "2 \r\n" makes it invalid, and 0 counts as
    // undecided.
    for (const char* setting : {"", "7\r\n", "2 \r\n", "0"}) {
        fx.temp.Write("OrbelinToolType.Ini", setting);
        delete Create();
    }
    // The fixture is shared by the loop, so the count adds up to one detection for each of the
    // four settings.
    EXPECT_EQ(fx.toolChecksShown, 4);
    EXPECT_EQ(orbelin::DocToolType, 0);
}

TEST_F(MainWindowTest, AnUnreadableSettingIsReportedAndSkipsTheDetection)
{
    // A link in place of the setting file makes the reading itself fail. Unlike an invalid value,
    // that gives an error naming the file and no detection, and the type stays 0.
    QFile::link("/etc/hostname", fx.temp.FilePath("OrbelinToolType.Ini"));
    Create();
    ASSERT_EQ(fx.ui.errors.size(), 1);
    EXPECT_TRUE(fx.ui.errors[0].contains("OrbelinToolType.Ini")) << fx.ui.errors[0].toStdString();
    EXPECT_EQ(fx.toolChecksShown, 0);
    EXPECT_EQ(orbelin::DocToolType, 0);
}

// The first place that has a file decides, in the order temporary directory, user, system. A
// user's 0 therefore does not fall through to the system's 2: the type is 0 and the detection
// runs.
TEST(MainWindowSettingTest, TheFirstOwnSettingFileIsReadTmpThenTheUsersCopyThenTheDefault)
{
    const struct {
        const char* name;
        const char *tmp, *user, *system;  // nullptr: no file there
        int expected;
        bool detection;
    } cases[] = {
        {"the temporary directory's first", "1\r\n", "2\r\n", "2\r\n", 1, false},
        {"the user's copy when the temporary one is gone", nullptr, "1\r\n", "2\r\n", 1, false},
        {"the installation's default", nullptr, nullptr, "2\r\n", 2, false},
        {"the user's own 0 still asks", nullptr, "0\r\n", "2\r\n", 0, true},
        {"none anywhere asks", nullptr, nullptr, nullptr, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that neither files nor counts carry over from the case
        // before.
        FormFixture fx;
        // ASSERT_TRUE needs a function returning void and leaves only this lambda, so after a
        // failed open the case still goes on, with the failure recorded.
        const auto put = [](const std::u16string& dir, const char* content) {
            if (content == nullptr)
                return;
            QDir().mkpath(QString::fromStdU16String(dir));
            // The name is appended directly, so the directory strings must end in a slash.
            QFile file(QString::fromStdU16String(dir) + "OrbelinToolType.Ini");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        put(fx.temp.Path(), c.tmp);
        put(fx.settingLocations.user, c.user);
        put(fx.settingLocations.system.front(), c.system);
        // The setting is read during construction, so the window can be deleted at once and the
        // results read afterwards.
        delete new TfrmMain(fx.services);
        EXPECT_EQ(orbelin::DocToolType, c.expected);
        EXPECT_EQ(fx.toolChecksShown, c.detection ? 1 : 0);
        EXPECT_TRUE(fx.ui.errors.isEmpty());
    }
}

TEST_F(MainWindowTest, AnotherUsersSettingInTheTemporaryDirectoryIsPassedOverSilently)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    fx.temp.Write("OrbelinToolType.Ini", "1\r\n");
    // Root can normally read a file whatever its owner and mode, so a silent pass-over here has to
    // come from the check of the owner and not from a failed open.
    ASSERT_EQ(chown(fx.temp.FilePath("OrbelinToolType.Ini").toLocal8Bit().constData(), 65534, 65534), 0);
    chmod(fx.temp.FilePath("OrbelinToolType.Ini").toLocal8Bit().constData(), 0600);
    QDir().mkpath(QString::fromStdU16String(fx.settingLocations.user));
    QFile own(QString::fromStdU16String(fx.settingLocations.user) + "OrbelinToolType.Ini");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("2\r\n");
    // Closing writes out the buffered content before the window reads the file.
    own.close();

    Create();
    EXPECT_TRUE(fx.ui.errors.isEmpty()) << fx.ui.errors.join('\n').toStdString();
    EXPECT_EQ(orbelin::DocToolType, 2);
    EXPECT_EQ(fx.toolChecksShown, 0);
}

TEST_F(MainWindowTest, FirstActivationTakesInTheHandOverOnce)
{
    fx.temp.Write("OrbelinToolType.Ini", "1\r\n");
    // Lines three to six become the frame: left 40, top 30, width 700, height 500. The last two
    // replace the default page of 210 by 297 with 100 by 150.
    fx.temp.Write("OrbelinexParaSP.Dat", Lines({"/data/jobs/", "1", "40", "30", "700", "500", "100", "150"}));
    fx.temp.Write("OrbelinexDataSP.Dat", Lines({"   2  a.docx", "   1  b.jpg"}));
    TfrmMain& w = *Create();
    w.show();
    w.FormActivate();

    EXPECT_FALSE(w.IsFirstAct);
    EXPECT_EQ(w.DocPath, u"/data/jobs/");
    EXPECT_EQ(w.EditSouPath->text(), "/data/jobs/");
    EXPECT_EQ(w.frameGeometry(), QRect(40, 30, 700, 500));
    EXPECT_EQ(w.DefaultPageWidth, 100);
    EXPECT_EQ(w.DefaultPageHeight, 150);
    EXPECT_EQ(EntryTexts(w), (std::vector<std::u16string>{u"   2  a.docx", u"   1  b.jpg"}));
    EXPECT_EQ(Checks(w), (std::vector<bool>{true, true}));
    EXPECT_EQ(w.cmdPrint->property("Tag").toInt(), 100);
    EXPECT_TRUE(w.TimerAutoPrint->isActive());
    // Both files are removed once taken in, so the same batch is not loaded again by the next
    // start.
    EXPECT_FALSE(fx.temp.Exists("OrbelinexParaSP.Dat"));
    EXPECT_FALSE(fx.temp.Exists("OrbelinexDataSP.Dat"));

    // A later activation, even with a new hand-over waiting, changes nothing.
    fx.temp.Write("OrbelinexPara.Dat", Lines({"/other", "0", "0", "300", "300"}));
    // This pair stays on disk because IsFirstAct is already false, and the list keeps its two
    // lines.
    fx.temp.Write("OrbelinexData.Dat", Lines({"   1  c.doc"}));
    w.FormActivate();
    EXPECT_EQ(w.Jobs().Count(), 2);
    EXPECT_TRUE(fx.temp.Exists("OrbelinexPara.Dat"));
}

TEST_F(MainWindowTest, WithoutAHandOverTheWindowStaysAtItsDesignSize)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    TfrmMain& w = *Create();
    w.show();
    w.FormActivate();
    // Having no hand-over is a normal start: the size is left alone, the list stays empty and
    // nothing is reported.
    EXPECT_EQ(w.size(), QSize(643, 467));
    EXPECT_EQ(w.Jobs().Count(), 0);
    EXPECT_TRUE(w.DocPath.empty());
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}

TEST_F(MainWindowTest, AFailedLoadIsReportedKeepsWhatItSetAndIsNotRetried)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    // The fourth line, "600 ", fails for its trailing space. The values before it are applied as
    // they are read, so the path (with a slash added) and the position 15, 25 remain, while the
    // width and the job lines are never reached.
    fx.temp.Write("OrbelinexPara.Dat", Lines({"/data", "15", "25", "600 "}));
    fx.temp.Write("OrbelinexData.Dat", Lines({"   1  a.doc"}));
    TfrmMain& w = *Create();
    w.show();
    Activate(w);

    ASSERT_EQ(fx.ui.errors.size(), 1);
    EXPECT_EQ(fx.ui.errors[0], "Line 4 of the hand-over file \"" + fx.temp.FilePath("OrbelinexPara.Dat") +
                                   "\" should hold a whole number, not \"600 \". Send this batch again from the "
                                   "companion application.");
    EXPECT_EQ(w.DocPath, u"/data/");
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(15, 25));
    EXPECT_EQ(w.Jobs().Count(), 0);
    // The hand-over is left on disk when its load fails, and the automatic print timer is not
    // started.
    EXPECT_TRUE(fx.temp.Exists("OrbelinexPara.Dat"));
    EXPECT_FALSE(w.TimerAutoPrint->isActive());

    // The failed attempt used up the first activation, so this one neither reads the file again
    // nor adds a second error.
    Activate(w);
    EXPECT_EQ(fx.ui.errors.size(), 1);
    // A print station that nobody watches finds why no batch came in the journal.
    QFile journal(fx.services.journalPath);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // section(…, 1) leaves the first field out of the comparison. The expected text starts with a
    // tab because the second field is empty.
    EXPECT_EQ(QString::fromUtf8(journal.readAll()).section(u'\t', 1),
              "\thandover-unreadable\t" + orbelin::ui::FormatErrorText(fx.ui.errors[0]) + "\n");
}

TEST_F(MainWindowTest, ActivatingTheShownWindowTakesInTheHandOver)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    fx.temp.Write("OrbelinexPara.Dat", Lines({"/data", "0", "0", "640", "480"}));
    fx.temp.Write("OrbelinexData.Dat", Lines({"   1  a.doc"}));
    TfrmMain& w = *Create();
    w.show();
    w.activateWindow();
    // Activation arrives through the event loop, so this pumps it for up to 50 rounds of at most
    // 20 ms, about a second, and stops as soon as the first activation is done.
    for (int i = 0; i < 50 && w.IsFirstAct; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(w.IsFirstAct);
    EXPECT_EQ(w.Jobs().Count(), 1);
}

TEST_F(MainWindowTest, MenuCommandsCheckUncheckAndInvert)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    TfrmMain& w = *Create();
    w.N3Click();  // nothing to invert
    w.Jobs().AppendChecked({u"   1  a.doc", u"   1  b.doc", u"   1  c.doc"});
    // One unchecked line among checked ones tells inverting apart from checking or unchecking
    // everything: true, false, true becomes false, true, false.
    w.Jobs().SetChecked(1, false);

    w.N3->trigger();
    EXPECT_EQ(Checks(w), (std::vector<bool>{false, true, false}));
    w.N1->trigger();
    EXPECT_EQ(Checks(w), (std::vector<bool>{true, true, true}));
    w.N2->trigger();
    EXPECT_EQ(Checks(w), (std::vector<bool>{false, false, false}));
    // Separators count as actions: N4 sits before N5 at index 4, and N6 before StopAfterJob at
    // index 6.
    EXPECT_EQ(w.PopupMenu1->actions().size(), 8);
    EXPECT_TRUE(w.N4->isSeparator());
    EXPECT_EQ(w.N5->text(), "重置打印份数");
    EXPECT_EQ(w.PopupMenu1->actions().indexOf(w.N5), 4);
    EXPECT_TRUE(w.N6->isSeparator());
    EXPECT_EQ(w.PopupMenu1->actions().indexOf(w.StopAfterJob), 6);
    EXPECT_EQ(w.PopupMenu1->actions().last(), w.CheckUnprinted);
    EXPECT_FALSE(w.StopAfterJob->isEnabled()) << "no batch runs";
    EXPECT_FALSE(w.CheckUnprinted->isEnabled()) << "no batch has run";
}

TEST_F(MainWindowTest, CopiesResetRewritesOnlyCheckedLines)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    TfrmMain& w = *Create();
    // The number is right-aligned in the first four characters and the rest of the line is kept,
    // so "   1  a.doc&x" becomes "  12  a.doc&x". The bare "3" has nothing after the number and
    // becomes "  12".
    w.Jobs().AppendChecked({u"   1  a.doc&x", u"  10  b.doc", u"3"});
    w.Jobs().SetChecked(1, false);

    fx.copiesAnswer = 12;
    w.N5->trigger();
    EXPECT_EQ(fx.prompts, QStringList{"输入新的打印份数"});
    EXPECT_EQ(EntryTexts(w), (std::vector<std::u16string>{u"  12  a.doc&x", u"  10  b.doc", u"  12"}));
    EXPECT_EQ(Checks(w), (std::vector<bool>{true, false, true}));

    // An empty answer stands for a cancelled prompt and must leave the lines as they were.
    fx.copiesAnswer.reset();  // cancelled
    w.N5->trigger();
    EXPECT_EQ(w.Jobs().Line(0), u"  12  a.doc&x");
}

TEST_F(MainWindowTest, TheMenuOpensBelowThePanelsAtTheButtonsLeft)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    TfrmMain& w = *Create();
    w.show();
    Activate(w);  // the first activation keeps the window on the (small) offscreen screen
    w.move(100, 50);
    const QPoint corner = w.frameGeometry().topLeft();
    EXPECT_EQ(w.MenuPoint(), corner + QPoint(547, 98));

    // The window grows from 643 to 843, so the button and the menu's x move by the same 200, from
    // 547 to 747.
    w.resize(843, 467);  // x follows the button, y stays
    // Lets the resize reach the layout before the menu point is computed from the button's place.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.MenuPoint(), corner + QPoint(747, 98));

    // The click returns while the menu is still open, which is why its visibility can be checked
    // on the next line.
    w.Button3->click();
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    w.PopupMenu1->hide();
}

TEST_F(MainWindowTest, ClosingWithoutABatchContactsNoSuiteAndDestroysTheWindow)
{
    fx.temp.Write("OrbelinToolType.Ini", "1\r\n");
    TfrmMain& w = *Create();
    w.show();
    w.Label1Click();
    // Closing destroys the window by a deferred delete, which waits for an event loop the test
    // does not run, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // HasPrint is still false, so closing has no suite to quit, even with a tool type set.
    EXPECT_EQ(fx.refusing.attempts, 0);
}

TEST_F(MainWindowTest, AFailingQuitAtCloseIsReportedAndKeepsTheWindowOpen)
{
    fx.temp.Write("OrbelinToolType.Ini", "1\r\n");
    TfrmMain& w = *Create();
    w.show();
    // Set by hand in place of a real batch. Closing then tries to quit the suite, the fixture's
    // servers refuse with "not registered", and the close is called off.
    w.HasPrint = true;
    EXPECT_FALSE(w.close());
    EXPECT_EQ(fx.ui.errors, QStringList{"not registered"});
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindowTest, OnlyALeftClickOnTheLabelCloses)
{
    const struct {
        const char* name;
        Qt::MouseButton button;
        QPoint releaseAt;  // relative to the label; the press is at its centre
        bool closes;
    } cases[] = {
        {"left click", Qt::LeftButton, {20, 20}, true},
        {"right click", Qt::RightButton, {20, 20}, false},
        {"middle click", Qt::MiddleButton, {20, 20}, false},
        {"left press dragged away", Qt::LeftButton, {300, 200}, false},
    };
    // Each case has its own fixture and window, since a case that closes leaves no window for the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture own;
        own.temp.Write("OrbelinToolType.Ini", "2\r\n");
        QPointer<TfrmMain> w = new TfrmMain(own.services);
        w->show();
        QTest::mousePress(w->Label1, c.button, Qt::NoModifier, w->Label1->rect().center());
        QTest::mouseRelease(w->Label1, c.button, Qt::NoModifier, c.releaseAt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.isNull(), c.closes);
        // Frees the window in the cases that keep it open; where it has closed, the pointer is
        // null and this does nothing.
        delete w.data();
    }
}

TEST_F(MainWindowTest, TheFirstShowTakesInTheHandOverEvenWithoutAnActivation)
{
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    fx.temp.Write("OrbelinexPara.Dat", Lines({"/data", "0", "0", "640", "480"}));
    fx.temp.Write("OrbelinexData.Dat", Lines({"   1  a.doc"}));
    TfrmMain& w = *Create();
    // The window is shown but no window system activates it: the Show event alone.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    // Runs the event loop, so that work the Show event puts off can take place before the checks.
    QTest::qWait(400);
    EXPECT_FALSE(w.IsFirstAct);
    EXPECT_EQ(w.Jobs().Count(), 1);
    EXPECT_FALSE(fx.temp.Exists("OrbelinexPara.Dat"));
}

TEST_F(MainWindowTest, AVeryLongLineIsShownCutButPrintedAndRewrittenWhole)
{
    TfrmMain& w = *Create();
    std::u16string longLine = u"   1  " + std::u16string(20'000'000, u'x') + u".jpg";
    w.Jobs().AppendChecked({longLine, u"   1  a.doc"});
    w.show();
    QCoreApplication::processEvents();

    const QString shown = w.Jobs().data(w.Jobs().index(0), Qt::DisplayRole).toString();
    // 4096 characters of the line and one ellipsis, U+2026. The stored line is not shortened.
    EXPECT_EQ(shown.size(), 4097);
    EXPECT_TRUE(shown.startsWith("   1  xxx"));
    EXPECT_EQ(shown.back(), QChar(0x2026));
    EXPECT_EQ(w.Jobs().data(w.Jobs().index(1), Qt::DisplayRole).toString(), "   1  a.doc");

    fx.copiesAnswer = 3;
    w.N5Click();
    // Only the four characters of the copies field change; everything from position 4 on, some 20
    // million characters, must survive.
    EXPECT_EQ(w.Jobs().Line(0), u"   3" + longLine.substr(4));
}

TEST_F(MainWindowTest, FilesDroppedOnTheListJoinTheBatch)
{
    QTemporaryDir docs;
    for (const char* name : {"new.jpg", "a&b.jpg"})
        QFile(docs.filePath(name)).open(QIODevice::WriteOnly);
    TfrmMain& w = *Create();
    // Job lines hold names relative to DocPath, so a file dropped from this directory is listed as
    // plain "new.jpg".
    w.DocPath = docs.path().toStdU16String() + u"/";
    w.Jobs().AppendChecked({u"   3  old.doc"});
    w.show();

    // Sends the enter and the drop straight to the viewport and returns whether the enter was
    // accepted. The drop is sent even after a refusal, so the count checked afterwards shows that
    // it too added nothing.
    const auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QWidget* viewport = w.ListFiles->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &dropped);
        return enter.isAccepted();
    };
    EXPECT_FALSE(drop({QUrl("https://example.org/x.jpg")}));  // not a local file: refused whole
    EXPECT_EQ(w.Jobs().Count(), 1);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(docs.filePath("new.jpg")), QUrl::fromLocalFile(docs.filePath("a&b.jpg"))}));
    // The new file goes after the existing line with one copy, and the old line keeps its 3. One
    // unusable name does not hold back the others.
    EXPECT_EQ(EntryTexts(w), (std::vector<std::u16string>{u"   3  old.doc", u"   1  new.jpg"}));
    ASSERT_EQ(fx.ui.notices.size(), 1);  // the name with "&" cannot be a job line
    EXPECT_TRUE(fx.ui.notices[0].contains(docs.filePath("a&b.jpg")));
}

TEST(MainWindowCommandLineTest, OnlyExistingRegularFilesAreListedTheRestNamedInOneMessage)
{
    QTemporaryDir docs;
    for (const char* name : {"a.docx", "-b.jpg"})
        QFile(docs.filePath(name)).open(QIODevice::WriteOnly);
    QDir(docs.path()).mkdir("sub");
    const QString dir = docs.path() + "/";
    // In the last case "-platform" must not swallow the argument after it as its value: a.docx is
    // still listed.
    const struct {
        const char* name;
        QStringList arguments;
        std::vector<std::u16string> listed;
        QStringList named;  // in the one message, in this order
    } cases[] = {
        {"a regular file", {dir + "a.docx"}, {u"   1  a.docx"}, {}},
        {"a missing file", {dir + "a.docx", dir + "gone.doc"}, {u"   1  a.docx"}, {dir + "gone.doc"}},
        {"a directory and a device",
         {dir + "sub", "/dev/null", dir + "a.docx"},
         {u"   1  a.docx"},
         {dir + "sub", "/dev/null"}},
        {"a name like an option after --", {"--", dir + "-b.jpg"}, {u"   1  -b.jpg"}, {}},
        {"an unknown option", {"--frobnicate", dir + "a.docx", "-x"}, {u"   1  a.docx"}, {"--frobnicate", "-x"}},
        {"unknown options named as given",
         {"-platform", dir + "a.docx", "--p", "-style=x", "--geometry=1x1", "---y"},
         {u"   1  a.docx"},
         {"-platform", "--p", "-style=x", "--geometry=1x1", "---y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture fx;
        fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
        // The first entry is the program's name, as in argv, and is not taken for a file.
        const orbelin::forms::PrintCommandLine commandLine(QStringList{"orbelin-print"} + c.arguments);
        EXPECT_FALSE(commandLine.HelpAsked());
        auto* w = new TfrmMain(fx.services);
        // These fields have to be filled before Activate, because the first activation is what
        // turns them into job lines and the message.
        w->StartupFiles = commandLine.Files();
        w->StartupNotFiles = commandLine.UnknownOptions();
        Activate(*w);
        EXPECT_EQ(EntryTexts(*w), c.listed);
        if (c.named.isEmpty()) {
            EXPECT_TRUE(fx.ui.notices.isEmpty());
        } else {
            ASSERT_EQ(fx.ui.notices.size(), 1);
            const QString message = fx.ui.notices[0];
            // Drops the message's opening line, leaving one name on each line to compare.
            EXPECT_EQ(message.section('\n', 1), c.named.join('\n')) << message.toStdString();
        }
        delete w;
    }
}

// Names as the system passes them, in bytes: one the locale's encoding (UTF-8 here) cannot read
// and one with a line break are named in the message, never listed.
TEST(MainWindowCommandLineTest, NamesNoJobLineCanHoldAreRefusedAndNamed)
{
    QTemporaryDir docs;
    const QByteArray dir = QFile::encodeName(docs.path()) + "/";
    // In UTF-8 the byte e9 must be followed by continuation bytes, and here a full stop follows,
    // so the name cannot be decoded.
    const QByteArray latin1 = dir + "caf\xe9.jpg", gbk = dir + "\xce\xc4\xbc\xfe.jpg", broken = dir + "a\nb.jpg",
                     plain = dir + "ok.jpg";
    // Created with the system call because these raw bytes must reach the file system unchanged,
    // with no conversion through QString.
    for (const QByteArray& name : {latin1, gbk, broken, plain})
        ASSERT_EQ(::close(::creat(name.constData(), 0644)), 0) << name.toStdString();
    const char* argv[] = {"orbelin-print", latin1.constData(), gbk.constData(), broken.constData(), plain.constData()};
    const orbelin::forms::PrintCommandLine commandLine(5, argv);
    // Only the two undecodable names count here. The one with a line break decodes well and is
    // refused later by the window.
    EXPECT_EQ(commandLine.UnreadableFiles().size(), 2);

    FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    auto* w = new TfrmMain(fx.services);
    w->StartupFiles = commandLine.Files();
    w->StartupNotFiles = commandLine.UnknownOptions();
    w->StartupUnreadable = commandLine.UnreadableFiles();
    Activate(*w);
    EXPECT_EQ(EntryTexts(*w), std::vector<std::u16string>{u"   1  ok.jpg"});
    ASSERT_EQ(fx.ui.notices.size(), 1);
    const QString decodedDir = docs.path() + "/";
    // The line break is shown as U+21B5, so that a name still takes exactly one line of the
    // message.
    EXPECT_EQ(fx.ui.notices[0].section('\n', 1),
              QStringList({QFile::decodeName(latin1), QFile::decodeName(gbk), decodedDir + "a\u21B5b.jpg"}).join('\n'))
        << fx.ui.notices[0].toStdString();
    delete w;
    // QTemporaryDir reaches files by decoded names only.
    for (const QByteArray& name : {latin1, gbk})
        ::unlink(name.constData());
}

TEST(MainWindowCommandLineTest, ManyFilesThatCannotBeListedAreCountedPastAScreenful)
{
    QStringList arguments{"orbelin-print"};
    for (int i = 0; i < 2000; ++i)
        arguments << QString("/nowhere/gone %1.doc").arg(i);
    const orbelin::forms::PrintCommandLine commandLine(arguments);
    FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    auto* w = new TfrmMain(fx.services);
    w->StartupFiles = commandLine.Files();
    Activate(*w);
    ASSERT_EQ(fx.ui.notices.size(), 1);
    const QStringList lines = fx.ui.notices[0].split('\n');
    // The opening line, 20 names and the closing count make 22 lines; 2000 less the 20 named
    // leaves 1980.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1], "/nowhere/gone 0.doc");
    EXPECT_EQ(lines[20], "/nowhere/gone 19.doc");
    EXPECT_EQ(lines[21], "… and 1980 more");
    delete w;
}
