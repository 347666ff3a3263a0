/*
 * Runs whole batches through the main window and checks what leaves it: the calls that recording
 * servers log for each office application, the pictures and PDFs passed to the print functions,
 * the pauses, and the boxes shown. A test registers the servers it needs, lists jobs with Window,
 * and calls Print, which clicks the button and comes back when the batch is over; the records are
 * read after that. Suite 1 reaches Word, Excel and PowerPoint, suite 2 their WPS counterparts.
 * Hooks on a pause or a picture let a test act in the middle of a running batch.
 */
#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::RecordingServers;

namespace {

const QString kWord = "word.Application", kWpsWriter = "kwps.Application", kKet = "ket.Application",
              kExcel = "Excel.Application";
// Expected anew for each document that is opened, ahead of the request for the collection of
// documents, even where the application stays open from one job to the next.
const QString kMacrosOff = "put AutomationSecurity [3]";
// Expected once at the start of a WPS batch, before its first job, and also when the batch has no
// job to print.
const QString kKetSetUp[] = {"put Visible [true]", "put Caption [\"塔维诺调用 WPS\"]"};

// Gives a path the form it has in the servers' logs. It adds the quotes and escapes nothing, so it
// suits paths without quotes or backslashes.
QString Json(const QString& path)
{
    return "\"" + path + "\"";
}

// Holds one window together with the servers and services it works on. TearDown deletes the window
// while those still exist. A window that has already deleted itself leaves the QPointer null, and
// deleting null does nothing.
struct BatchTest : ::testing::Test {
    // A window with the suite chosen, the given job lines loaded and DocPath set.
    TfrmMain& Window(int suite, std::initializer_list<const char16_t*> lines)
    {
        // An earlier window is not deleted here, only forgotten, so a test that calls this twice
        // must delete the first one itself.
        window = new TfrmMain(fx.services);
        orbelin::testing::ListBatch(*window, suite, u"/docs/", {lines.begin(), lines.end()});
        return *window;
    }
    void Print() { window->cmdPrint->click(); }
    void TearDown() override { delete window.data(); }

    RecordingServers servers;
    // Must stay below servers: members are built in this order and destroyed in reverse, so the
    // factory outlives the services that use it.
    FormFixture fx{&servers.factory};
    QPointer<TfrmMain> window;
};

}  // namespace

TEST_F(BatchTest, TheConfirmationIsTheWarningWithItsExactText)
{
    const QString text = TfrmMain::BatchConfirmationText();
    // The text is pinned by its length in UTF-16 units, its count of line breaks and one passage
    // with the break in place, so a changed wording shows up without a full copy here.
    EXPECT_EQ(text.size(), 149);
    EXPECT_EQ(text.count(u'\r'), 4);
    EXPECT_TRUE(text.contains("！\r\r打印之前"));

    Window(1, {u"   1  a.pdf"});
    fx.ui.answerYes = false;
    Print();
    EXPECT_EQ(fx.ui.confirmations, QStringList{text});
    EXPECT_FALSE(window->HasPrint);  // No changes nothing
}

TEST_F(BatchTest, WordProcessingJobsThroughEitherSuite)
{
    servers.Register(kWord);
    servers.Register(kWpsWriter);
    servers.Register(kKet);
    // The waits add up per document: one after each copy, one of the document's own and one after
    // the job. Two copies give 2 + 1 + 1 = 4 pauses; no copy gives 0 + 1 + 1 = 2. A count of 0 or
    // below prints nothing, yet the document is still opened and the application quit.
    const struct {
        int suite;
        const char16_t* line;
        QString suiteId;
        QStringList calls;
        std::vector<uint32_t> waits;
    } cases[] = {
        {1,
         u"   2  报告 1.docx",
         kWord,
         {kMacrosOff, "get Documents []", "call open [" + Json("/docs/报告 1.docx") + "]", "call printout []",
          "call printout []", "call quit []"},
         {500, 500, 500, 500}},
        {2,
         u"   0  a.DOC",
         kWpsWriter,
         {"put Visible [false]", kMacrosOff, "get Documents []", "call open [" + Json("/docs/a.DOC") + "]",
          "call quit []"},
         {500, 500}},
        {1,
         u"  -3  lower.docx",
         kWord,
         {kMacrosOff, "get Documents []", "call open [" + Json("/docs/lower.docx") + "]", "call quit []"},
         {500, 500}},
    };
    for (const auto& c : cases) {
        // Fresh servers for each round keep the logs apart; the first and the third round both use
        // Word and would otherwise add up to two starts.
        RecordingServers own;
        own.Register(kWord);
        own.Register(kWpsWriter);
        own.Register(kKet);
        FormFixture f{&own.factory};
        TfrmMain w(f.services);
        // The suite is chosen by a variable outside the window, so each round has to set it before
        // the click.
        orbelin::DocToolType = c.suite;
        // The window lives on the stack and must not delete itself when it closes.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.DocPath = u"/docs/";
        w.Jobs().AppendChecked({c.line});
        w.cmdPrint->click();
        EXPECT_EQ(own.Calls(c.suiteId), c.calls) << c.suiteId.toStdString();
        EXPECT_EQ(own.Starts(c.suiteId), 1);
        EXPECT_EQ(f.waits, c.waits);
        EXPECT_TRUE(f.ui.errors.isEmpty());
    }
}

TEST_F(BatchTest, AWordProcessingJobThatFailsIsPassedOverWithoutQuit)
{
    servers.Register(kWord, {"--fail", "open"});
    Window(1, {u"   2  missing.doc", u"   1  b.pdf"});
    Print();
    EXPECT_EQ(servers.Calls(kWord),
              (QStringList{kMacrosOff, "get Documents []", "call open [" + Json("/docs/missing.doc") + "]"}));
    EXPECT_EQ(servers.Log(kWord).last(), "eof");  // released, not quit
    // The failed job still gets the pause that follows a job, but none for copies. The handed-over
    // PDF is no job and adds no pause, which leaves one.
    EXPECT_EQ(fx.waits, std::vector<uint32_t>{500});
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}

TEST_F(BatchTest, ExcelJobsUseOneInstanceForTheWindowsWholeLife)
{
    servers.Register(kExcel);
    TfrmMain& w = Window(1, {u"   3  a.xls", u"   0  b.XLSX"});
    Print();
    // Open is expected with fifteen arguments: the path, twelve nulls and two zeros. PrintOut and
    // Close get arguments marked as missing instead, which the log keeps distinct from null.
    const QString nulls = QString("null,").repeated(12);
    const QStringList first{kMacrosOff,
                            "get Workbooks []",
                            "call Open [" + Json("/docs/a.xls") + "," + nulls + "0,0]",
                            "get ActiveWorkbook []",
                            "call PrintOut [" + QString("{\"missing\":true},").repeated(7) + "{\"missing\":true}]",
                            "call PrintOut [" + QString("{\"missing\":true},").repeated(7) + "{\"missing\":true}]",
                            "call PrintOut [" + QString("{\"missing\":true},").repeated(7) + "{\"missing\":true}]",
                            "call Save []",
                            "call Close [{\"missing\":true},{\"missing\":true},{\"missing\":true}]"};
    const QStringList calls = servers.Calls(kExcel);
    ASSERT_GE(calls.size(), first.size());
    EXPECT_EQ(calls.mid(0, first.size()), first);
    // With 0 copies the workbook is still opened, saved and closed; just the PrintOut calls fall
    // away.
    EXPECT_EQ(calls.mid(first.size()),
              (QStringList{kMacrosOff, "get Workbooks []", "call Open [" + Json("/docs/b.XLSX") + "," + nulls + "0,0]",
                           "get ActiveWorkbook []", "call Save []",
                           "call Close [{\"missing\":true},{\"missing\":true},{\"missing\":true}]"}));
    // One pause for each workbook and none between copies: 3 copies and 0 copies make two pauses,
    // where a word-processing job would add one per copy.
    EXPECT_EQ(fx.waits, (std::vector<uint32_t>{500, 500}));

    // The second batch is left with c.xls alone. The start count staying at 1 afterwards shows
    // that the instance outlived the first batch.
    w.Jobs().SetLine(1, u"   1  c.xls");
    w.Jobs().SetChecked(0, false);
    Print();  // a later batch
    EXPECT_EQ(servers.Starts(kExcel), 1);
    EXPECT_TRUE(servers.Calls(kExcel).contains("call Open [" + Json("/docs/c.xls") + "," + nulls + "0,0]"));
}

TEST_F(BatchTest, AnExcelFailureIsIgnoredAndTheBatchGoesOn)
{
    servers.Register(kExcel, {"--fail", "Open"});
    Window(1, {u"   1  missing.xls", u"   2  pic.jpg"});
    Print();
    // The failed Open is the last call, so nothing is saved or closed after it. The pause and both
    // picture copies below show that the walk went on.
    EXPECT_EQ(servers.Calls(kExcel).last(),
              "call Open [" + Json("/docs/missing.xls") + "," + QString("null,").repeated(12) + "0,0]");
    EXPECT_EQ(fx.waits, (std::vector<uint32_t>{500, 500}));
    EXPECT_EQ(fx.pictures.size(), 2u);
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}

TEST_F(BatchTest, WpsSpreadsheetsPrintEachCopyAndStayOpen)
{
    servers.Register(kKet);
    Window(2, {u"   3  a.xls", u"   0  b.xlsx", u"  -2  c.xls"});
    Print();
    // The expected list is built from the same rule for all three files: open the workbook, then
    // one PrintOut per copy, which makes 3, 0 and 0 calls. Unlike with Excel, no Save or Close
    // follows, so the workbooks stay open.
    QStringList expected{kKetSetUp[0], kKetSetUp[1]};
    for (const auto& [file, copies] : {std::pair{"a.xls", 3}, {"b.xlsx", 0}, {"c.xls", 0}}) {
        expected << kMacrosOff << "get Workbooks []"
                 << "call Open [" + Json(QString("/docs/") + file) + "]"
                 << "get ActiveWorkbook []";
        for (int copy = 0; copy < copies; ++copy)
            expected << "call PrintOut []";
    }
    EXPECT_EQ(servers.Calls(kKet), expected);
    EXPECT_EQ(servers.Log(kKet).last(), "eof");  // released at the end, never quit
    EXPECT_EQ(fx.waits, (std::vector<uint32_t>{500, 500, 500}));
}

TEST_F(BatchTest, AFailingWpsSpreadsheetEndsTheBatch)
{
    servers.Register(kKet, {"--fail", "Open"});
    servers.Register(kWpsWriter);
    TfrmMain& w = Window(2, {u"   1  missing.xls", u"   1  later.doc"});
    Print();
    // An error from WPS Spreadsheets is shown and stops the walk, where one from Excel is passed
    // over. The document after it never reaches its server, and there is not even a pause.
    EXPECT_EQ(fx.ui.errors, QStringList{"Open failed"});
    EXPECT_TRUE(servers.Log(kWpsWriter).isEmpty());
    EXPECT_EQ(servers.Log(kKet).last(), "eof");
    EXPECT_TRUE(fx.waits.empty());
    // The batch had begun before the job failed, so it counts as printed; compare the next test,
    // where it cannot begin.
    EXPECT_TRUE(w.HasPrint);
}

TEST_F(BatchTest, WithoutWpsSpreadsheetsAWpsBatchPrintsNothing)
{
    servers.Register(kWpsWriter);
    // Neither line needs WPS Spreadsheets, but a WPS batch creates it before looking at its jobs.
    // When that fails, one error is shown, no job is tried and HasPrint stays false.
    TfrmMain& w = Window(2, {u"   1  a.doc", u"   1  b.jpg"});
    Print();
    EXPECT_EQ(fx.ui.errors.size(), 1);
    EXPECT_FALSE(w.HasPrint);
    EXPECT_TRUE(servers.Log(kWpsWriter).isEmpty());
    EXPECT_TRUE(fx.pictures.empty());
}

TEST_F(BatchTest, ACopiesFieldThatIsNoNumberEndsTheBatchThere)
{
    // The field is converted when the walk reaches its line, not before the batch. So both copies
    // of a.jpg and the pause after them are done, then ab12 raises the error and c.jpg is never
    // reached.
    TfrmMain& w = Window(1, {u"   2  a.jpg", u"ab12  b.jpg", u"   1  c.jpg", u""});
    Print();
    EXPECT_EQ(fx.ui.errors, QStringList{"'ab12' is not a valid integer value"});
    EXPECT_EQ(fx.pictures.size(), 2u);
    EXPECT_EQ(fx.waits, std::vector<uint32_t>{500});

    w.Jobs().SetChecked(0, false);
    w.Jobs().SetChecked(1, false);
    w.Jobs().SetChecked(2, false);  // only the empty entry is left
    Print();
    // An empty entry is not skipped: its copies field is read as empty text and fails in the same
    // way.
    EXPECT_EQ(fx.ui.errors.last(), "'' is not a valid integer value");
}

TEST_F(BatchTest, KindsComeFromTheEndOfTheWholeLine)
{
    servers.Register(kExcel);
    // Three of these five lines are jobs. The tail of the second, note, names no kind, and a
    // handed-over PDF is not printed, so neither adds a call or a pause. The JPEG line shows that
    // capitals make no difference.
    Window(1, {u"   1  a.doc&sheet.xls", u"   1  b.docx&note", u"   1  c.pdf", u"   3  d.JPEG", u"   0  e.jpg"});
    Print();
    // The tail decides the kind; the file part alone is the path.
    EXPECT_TRUE(servers.Calls(kExcel).contains("call Open [" + Json("/docs/a.doc") + "," +
                                               QString("null,").repeated(12) + "0,0]"));
    EXPECT_EQ(fx.pictures, (std::vector<FormFixture::Picture>(3, {u"/docs/d.JPEG", 210, 297})));
    // The Excel job, then the picture after its last copy, then the picture with no copy.
    EXPECT_EQ(fx.waits, (std::vector<uint32_t>{500, 500, 500}));
}

// A copy that cannot be printed is reported with the one text, once per copy, and the batch goes on.
TEST_F(BatchTest, EachFailedPictureCopyShowsTheMessageOnce)
{
    // The fixture's own recorder is kept and called before the throw, so failed copies are counted
    // too: 2 of broken.jpg and 1 of good.jpg make 3.
    const auto printed = fx.services.printPicture;
    fx.services.printPicture = [&](const std::u16string& path, int32_t width, int32_t height) {
        printed(path, width, height);
        if (path == u"/docs/broken.jpg")
            throw std::runtime_error("no whole JPEG");
    };
    Window(1, {u"   2  broken.jpg", u"   1  good.jpg"});
    Print();
    EXPECT_EQ(fx.pictures.size(), 3u);
    const QString message = QString::fromStdU16String(u"没有打印机，请选择打印机！ ");
    EXPECT_EQ(fx.ui.messages, (QStringList{message, message}));
    EXPECT_TRUE(fx.ui.errors.isEmpty());
    // The pause follows the job and not the copy, so two failed copies still bring one.
    EXPECT_EQ(fx.waits, (std::vector<uint32_t>{500, 500}));
}

TEST_F(BatchTest, NothingCheckedWithEitherSuite)
{
    servers.Register(kKet);
    TfrmMain& ms = Window(1, {u"   1  a.doc"});
    ms.N2Click();
    Print();
    // With nothing checked the question is still asked, and a yes still sets HasPrint.
    EXPECT_EQ(fx.ui.confirmations.size(), 1);
    EXPECT_TRUE(ms.HasPrint);
    EXPECT_TRUE(servers.Log(kKet).isEmpty());
    // Window would drop its pointer to this one, so it is deleted before the second suite's turn.
    delete window.data();

    TfrmMain& wps = Window(2, {u"   1  a.doc"});
    wps.N2Click();
    Print();
    // The application is started and set up although there is nothing to print, then released
    // without a quit.
    EXPECT_EQ(servers.Calls(kKet), (QStringList{kKetSetUp[0], kKetSetUp[1]}));
    EXPECT_EQ(servers.Log(kKet).last(), "eof");
    EXPECT_TRUE(fx.waits.empty());
}

TEST_F(BatchTest, UncheckingDuringAPauseKeepsAnEntryFromPrinting)
{
    TfrmMain& w = Window(1, {u"   1  a.jpg", u"   1  b.jpg", u"   1  c.jpg"});
    // The check marks are read as the walk comes to each entry. Clearing b.jpg in the first pause,
    // after a.jpg has printed, is early enough to leave it out, and c.jpg is the second picture.
    fx.onWait = [&](size_t n) {
        if (n == 1)
            w.Jobs().SetChecked(1, false);
    };
    Print();
    EXPECT_EQ(fx.pictures.size(), 2u);
    EXPECT_EQ(fx.pictures[1].path, u"/docs/c.jpg");
}

// A press of "连续打印" while a batch runs, in a pause or while a picture copy hands events on,
// is ignored: nothing prints twice and the copy in progress is not disturbed.
TEST_F(BatchTest, AFurtherStartWhileABatchRunsIsIgnored)
{
    for (const bool duringCopy : {false, true}) {
        SCOPED_TRACE(duringCopy ? "during a picture copy" : "during a pause");
        // The fixture lives through both rounds, so the records of the first are cleared before
        // the second counts its own.
        fx.pictures.clear();
        fx.waits.clear();
        fx.ui.confirmations.clear();
        TfrmMain& w = Window(1, {u"   1  a.jpg", u"   1  b.jpg"});
        // The press comes from inside the running batch, and just once, at the first pause or
        // copy.
        const auto pressAgain = [&](size_t n) {
            if (n == 1)
                w.cmdPrint->click();
        };
        // One hook is set and the other emptied, so that the first round's hook does not fire
        // again in the second.
        fx.onWait = duringCopy ? std::function<void(size_t)>() : pressAgain;
        fx.onPicture = duringCopy ? pressAgain : std::function<void(size_t)>();
        Print();
        std::vector<std::u16string> printed;
        for (const auto& picture : fx.pictures)
            printed.push_back(picture.path);
        EXPECT_EQ(printed, (std::vector<std::u16string>{u"/docs/a.jpg", u"/docs/b.jpg"}));
        // A count of one shows that the further press is dropped before the question is asked, not
        // merely before printing.
        EXPECT_EQ(fx.ui.confirmations.size(), 1);
        EXPECT_TRUE(fx.ui.messages.isEmpty());
        delete window.data();
    }
}

TEST_F(BatchTest, ClosingAfterAMicrosoftBatchQuitsWordAndANewExcel)
{
    servers.Register(kWord);
    servers.Register(kExcel);
    Window(1, {u"   1  a.xls"});
    Print();
    window->show();
    window->close();
    EXPECT_TRUE(fx.ui.errors.isEmpty());
    // No document was printed, so Quit is the one call Word gets: closing the window starts Word
    // just to end it. The second start of Excel below is likewise the close's own, apart from the
    // instance that printed a.xls.
    EXPECT_EQ(servers.Calls(kWord),
              QStringList{"call Quit [{\"missing\":true},{\"missing\":true},{\"missing\":true}]"});
    EXPECT_EQ(servers.Starts(kExcel), 2);
    EXPECT_EQ(servers.Calls(kExcel).last(), "call Quit []");
}

TEST_F(BatchTest, ClosingAfterAWpsBatchContactsNoSuite)
{
    servers.Register(kKet);
    Window(2, {u"   1  a.pdf"});
    Print();
    window->show();
    window->close();
    // This single start belongs to the batch, which creates WPS Spreadsheets even when its one
    // line is a PDF that will not print. Closing adds no other.
    EXPECT_EQ(servers.Starts(kKet), 1);
    EXPECT_TRUE(servers.Log(kWord).isEmpty());
    EXPECT_TRUE(servers.Log(kExcel).isEmpty());
}

// A close asked for while a batch runs ends the walk after the job in progress (a document's
// copies are not cut in half); the close handling runs after it and the window goes.
TEST_F(BatchTest, ClosingDuringABatchEndsItAfterTheJobInProgressThenCloses)
{
    servers.Register(kWord);
    servers.Register(kExcel);
    TfrmMain& w = Window(1, {u"   2  a.doc", u"   1  b.jpg"});
    w.show();
    bool visibleAfterClose = false;
    fx.onWait = [&](size_t n) {
        if (n == 1) {  // after the document's first copy
            w.close();
            // The close is asked for from within the batch, so it has to be put off: the window
            // must still be there when close returns.
            visibleAfterClose = w.isVisible();
        }
    };
    Print();
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(fx.pictures.empty()) << "the walk went on after the close";
    EXPECT_EQ(fx.waits.size(), 4u) << "both copies, the document's own pause, the driver's pause";
    // The two quits in this log differ by their spelling: the lower-case one without arguments
    // ends the document's job, the capitalised one with three missing arguments comes from the
    // close handling. Their order shows that the job was finished first.
    const QStringList word = servers.Calls(kWord);
    EXPECT_EQ(word.filter("call printout").size(), 2);
    EXPECT_EQ(word.mid(word.indexOf("call quit []")),
              (QStringList{"call quit []", "call Quit [{\"missing\":true},{\"missing\":true},{\"missing\":true}]"}))
        << "the close handling runs after the job";
    // No event loop runs here, so the window's pending deletion is delivered by hand; after it the
    // QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(BatchTest, UnattendedPrintingSkipsTheQuestionAndEndsTheProgram)
{
    servers.Register(kKet);
    TfrmMain& w = Window(2, {u"   2  a.jpg"});
    w.show();
    // This value of the property marks the run as unattended: the batch starts without the
    // question, and the window closes when it is done.
    w.cmdPrint->setProperty("Tag", 100);
    w.TimerAutoPrint->start();
    // The handler is called directly, so the test does not wait for the timer to fire.
    w.TimerAutoPrintTimer();
    EXPECT_TRUE(fx.ui.confirmations.isEmpty());
    EXPECT_EQ(fx.pictures.size(), 2u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(BatchTest, AnUnattendedBatchThatFailsIsReportedAndStillEnds)
{
    TfrmMain& w = Window(2, {u"   1  a.doc"});  // no WPS Spreadsheets registered
    w.show();
    w.cmdPrint->setProperty("Tag", 100);
    w.TimerAutoPrintTimer();
    // The failure is shown once, and the window must go all the same, or an unattended program
    // would stay open after a batch that could not start.
    EXPECT_EQ(fx.ui.errors.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A PDF prints only when the user gave the file: a hand-over line never names that kind. Each
// copy is one call, and a PDF that fails is passed over without a box; its line says why.
TEST_F(BatchTest, PdfFilesGivenDirectlyPrintEachCopyHandedOverOnesNever)
{
    std::vector<std::u16string> pdfs;
    fx.services.printPdf = [&](const std::u16string& path) {
        pdfs.push_back(path);
        if (path == u"/docs/broken.pdf")
            throw std::runtime_error("not a PDF");
    };
    Window(1, {u"   2  handed.pdf"});
    // The source decides here: the line listed through Window counts as handed over and is passed
    // over, while these two are marked as given and do print.
    window->Jobs().AppendChecked({u"   2  given.PDF", u"   1  broken.pdf"}, orbelin::model::JobSource::Given);
    Print();
    EXPECT_EQ(pdfs, (std::vector<std::u16string>{u"/docs/given.PDF", u"/docs/given.PDF", u"/docs/broken.pdf"}));
    // One pause for each given PDF, printed or failed, and none between the copies of given.PDF.
    EXPECT_EQ(fx.waits, (std::vector<uint32_t>{500, 500}));
    using orbelin::forms::JobOutcome;
    EXPECT_EQ(window->Jobs().Outcome(0), JobOutcome::PassedOver);  // no job: only its mark says so
    EXPECT_EQ(window->Jobs().Outcome(1), JobOutcome::Printed);
    EXPECT_EQ(window->Jobs().Outcome(2), JobOutcome::Failed);
    EXPECT_TRUE(fx.ui.messages.isEmpty());
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}

TEST_F(BatchTest, WpsOwnFormatsPrintThroughWpsOfficeAsItsOtherDocumentsDo)
{
    servers.Register(kWpsWriter);
    servers.Register(kKet);
    Window(2, {});
    window->Jobs().AppendChecked({u"   1  报告.wps", u"   2  账目.et"}, orbelin::model::JobSource::Given);
    Print();
    // The extension picks the application, .wps going to the writer and .et to the spreadsheets.
    // Each server has a log of its own, so these lists do not show the order between the two.
    EXPECT_EQ(servers.Calls(kWpsWriter),
              (QStringList{"put Visible [false]", kMacrosOff, "get Documents []",
                           "call open [" + Json("/docs/报告.wps") + "]", "call printout []", "call quit []"}));
    EXPECT_EQ(servers.Calls(kKet), (QStringList{kKetSetUp[0], kKetSetUp[1], kMacrosOff, "get Workbooks []",
                                                "call Open [" + Json("/docs/账目.et") + "]", "get ActiveWorkbook []",
                                                "call PrintOut []", "call PrintOut []"}));
    using orbelin::forms::JobOutcome;
    EXPECT_EQ(window->Jobs().Outcome(0), JobOutcome::Printed);
    EXPECT_EQ(window->Jobs().Outcome(1), JobOutcome::Printed);
}

TEST_F(BatchTest, MicrosoftOfficeIsNeverAskedToOpenWpsOwnFormats)
{
    servers.Register(kWord);
    servers.Register(kExcel);
    QTemporaryDir files;
    // The files really exist, though empty, so the failures expected below cannot come from a
    // missing file.
    for (const QString name : {"报告.WPS", "账目.et", "notes.txt"}) {
        QFile file(files.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Window(1, {});
    window->DocPath = (files.path() + u'/').toStdU16String();
    window->Jobs().AppendChecked({u"   1  报告.WPS", u"   1  账目.et", u"   1  notes.txt"},
                                 orbelin::model::JobSource::Given);
    Print();
    // Only the text file reaches Word; Excel is never started.
    EXPECT_EQ(servers.Calls(kWord),
              (QStringList{kMacrosOff, "get Documents []", "call open [" + Json(files.filePath("notes.txt")) + "]",
                           "call printout []", "call quit []"}));
    EXPECT_EQ(servers.Starts(kExcel), 0);
    using orbelin::forms::JobOutcome;
    // The reason is checked for two fragments, the suite's name and .docx, which leaves the rest
    // of its wording free to change.
    for (int index : {0, 1}) {
        const QString reason = window->Jobs().Reason(index);
        EXPECT_EQ(window->Jobs().Outcome(index), JobOutcome::Failed);
        EXPECT_TRUE(reason.contains("WPS Office") && reason.contains(".docx")) << reason.toStdString();
    }
    EXPECT_EQ(window->Jobs().Outcome(2), JobOutcome::Printed);
    EXPECT_TRUE(fx.ui.errors.isEmpty());
    EXPECT_TRUE(fx.ui.messages.isEmpty());
}

// Pictures of the other common formats print as PDFs do: only when the user gave the file, each
// copy one call, a failure passed over without the no-printer box, its line and journal naming
// the kind and the reason.
TEST_F(BatchTest, PicturesOfOtherFormatsGivenDirectlyPrintEachCopyHandedOverOnesNever)
{
    std::vector<std::u16string> printed;
    // A function separate from the one for JPEG pictures takes these formats, so it is replaced
    // here; it records the path before it throws, and the failed copy is in the list as well.
    fx.services.printPictureFile = [&](const std::u16string& path, int32_t, int32_t) {
        printed.push_back(path);
        if (path == u"/docs/broken.png")
            throw orbelin::Error("The PNG picture “broken.png” is damaged.", orbelin::kWholeReason);
    };
    Window(1, {u"   2  handed.png"});
    window->Jobs().AppendChecked({u"   2  a.PNG", u"   1  b.bmp", u"   1  c.gif", u"   1  d.tif", u"   1  e.tiff",
                                  u"   1  f.webp", u"   1  broken.png"},
                                 orbelin::model::JobSource::Given);
    Print();
    EXPECT_EQ(printed,
              (std::vector<std::u16string>{u"/docs/a.PNG", u"/docs/a.PNG", u"/docs/b.bmp", u"/docs/c.gif",
                                           u"/docs/d.tif", u"/docs/e.tiff", u"/docs/f.webp", u"/docs/broken.png"}));
    using orbelin::forms::JobOutcome;
    EXPECT_EQ(window->Jobs().Outcome(0), JobOutcome::PassedOver);
    // Entry 0 is the handed-over line, so the six good files are entries 1 to 6 and the broken one
    // is 7.
    for (int line = 1; line <= 6; ++line)
        EXPECT_EQ(window->Jobs().Outcome(line), JobOutcome::Printed) << line;
    EXPECT_EQ(window->Jobs().Outcome(7), JobOutcome::Failed);
    EXPECT_TRUE(fx.ui.messages.isEmpty()) << "no no-printer box";
    EXPECT_TRUE(fx.ui.errors.isEmpty());

    QFile journal(fx.services.journalPath);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    QStringList kinds;
    // The jobs' lines; the batch's own have no path.
    for (const QByteArray& line : journal.readAll().split('\n'))
        if (const QStringList fields = QString::fromUtf8(line).split(u'\t'); !fields.value(1).isEmpty())
            kinds.append(fields.value(2));
    // Seven given files leave seven lines, with .tif and .tiff both written as tiff. The
    // handed-over picture leaves none, since it never became a job.
    EXPECT_EQ(kinds, (QStringList{"png", "bmp", "gif", "tiff", "tiff", "webp", "png"}));
}

TEST_F(BatchTest, PresentationsGivenDirectlyThroughEitherSuite)
{
    const struct {
        int suite;
        QString suiteId;
    } cases[] = {{1, "PowerPoint.Application"}, {2, "kwpp.Application"}};
    for (const auto& c : cases) {
        RecordingServers own;
        own.Register(c.suiteId);
        // Needed by the second round: a WPS batch does not begin without WPS Spreadsheets, even
        // when it prints a presentation alone.
        own.Register(kKet);
        FormFixture f{&own.factory};
        TfrmMain w(f.services);
        orbelin::DocToolType = c.suite;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.DocPath = u"/docs/";
        w.Jobs().AppendChecked({u"   1  handed.ppt"});
        w.Jobs().AppendChecked({u"   2  讲稿 1.pptx"}, orbelin::model::JobSource::Given);
        w.cmdPrint->click();
        EXPECT_EQ(
            own.Calls(c.suiteId),
            (QStringList{kMacrosOff, "get Presentations []", "call Open [" + Json("/docs/讲稿 1.pptx") + ",-1,0,0]",
                         "call PrintOut []", "call PrintOut []", "call Close []", "call Quit []"}))
            << c.suiteId.toStdString();
        EXPECT_EQ(own.Starts(c.suiteId), 1);
        // Counted as for a word-processing document: two copies, the document's own pause and the
        // one after the job make four. The handed-over .ppt adds nothing.
        EXPECT_EQ(f.waits, (std::vector<uint32_t>{500, 500, 500, 500}));
        EXPECT_EQ(w.Jobs().Outcome(0), orbelin::forms::JobOutcome::PassedOver);
        EXPECT_EQ(w.Jobs().Outcome(1), orbelin::forms::JobOutcome::Printed);
        EXPECT_TRUE(f.ui.errors.isEmpty());
    }
}

TEST_F(BatchTest, APresentationThatFailsIsPassedOverWithItsReason)
{
    servers.Register("PowerPoint.Application", {"--fail", "Open"});
    Window(1, {});
    window->Jobs().AppendChecked({u"   1  broken.odp", u"   1  b.dps"}, orbelin::model::JobSource::Given);
    Print();
    // PowerPoint cannot open WPS Presentation's own file: that job fails before it is asked.
    EXPECT_EQ(servers.Starts("PowerPoint.Application"), 1);
    EXPECT_EQ(window->Jobs().Outcome(0), orbelin::forms::JobOutcome::Failed);
    EXPECT_EQ(window->Jobs().Outcome(1), orbelin::forms::JobOutcome::Failed);
    EXPECT_FALSE(window->Jobs().Reason(0).isEmpty());
    // The failure is told by the job's outcome and reason; neither a message nor an error box
    // interrupts the batch.
    EXPECT_TRUE(fx.ui.messages.isEmpty());
    EXPECT_TRUE(fx.ui.errors.isEmpty());
}
