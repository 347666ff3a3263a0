#pragma once
// The main window: the job list of one batch, its source directory, the print button and the
// menu of list commands. Creating it reads the office-suite setting; its first activation takes
// in the hand-over; closing it ends the program.
#include "forms/batch_progress.h"
#include "forms/batch_run.h"
#include "forms/elided_label.h"
#include "model/job_line.h"
#include "platform/automation/server_components.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QTimer;

namespace orbelin::forms {

struct FormServices;
class AnchoredPanel;
class DefaultPrinterWatch;
class JobListModel;
struct OfficeSuiteRows;

// What the user sees when a picture copy cannot be printed, whatever the reason.
inline constexpr char16_t kNoPrinterMessage[] = u"没有打印机，请选择打印机！ ";

class TfrmMain : public QWidget, private BatchView {
    Q_DECLARE_TR_FUNCTIONS(TfrmMain)

public:
    // The print button's integer tag, a property of that name: kUnattendedTag while a hand-over
    // asks for unattended printing (no confirmation).
    static constexpr char kTagProperty[] = "Tag";
    static constexpr int kUnattendedTag = 100;

    explicit TfrmMain(FormServices& services);
    ~TfrmMain() override;

    AnchoredPanel* Panel1;
    QLabel* Label1;
    QLabel* Label3;
    QPushButton* cmdPrint;
    AnchoredPanel* Panel2;
    QLabel* Label2;
    QLineEdit* EditSouPath;
    QPushButton* Button3;
    QListView* ListFiles;
    // Below the list: the default printer and whether it takes jobs, kept current.
    ElidedLabel* PrinterLine;
    // Below that: where a running batch is, then how it ended. Hidden until the first batch.
    ElidedLabel* StatusLine;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;
    QAction* N6;
    // Ends a running batch after the job in progress (Esc); enabled only while one runs. Pressed
    // again while a job runs, it ends that job now, which fails "stopped by the user".
    QAction* StopAfterJob;
    // Checks exactly the lines the last batch failed or did not reach and unchecks the rest;
    // enabled only when it left such lines and no batch runs.
    QAction* CheckUnprinted;
    QTimer* TimerAutoPrint;

    automation::TWordDocument WordDocument;
    automation::TWordApplication WordApplication;
    automation::TExcelApplication ExcelApplication;
    automation::TExcelWorkbook ExcelWorkbook1;

    bool IsFirstAct = true;
    bool HasPrint = false;
    std::u16string DocPath;
    std::u16string TmpFilePath;
    int32_t DefaultPageWidth = 210;
    int32_t DefaultPageHeight = 297;

    JobListModel& Jobs() { return *jobs_; }
    const BatchProgress& Progress() const { return run_.Progress(); }

    // Files given on the command line (absolute paths): listed as the batch on the first
    // activation when no hand-over pair is waiting.
    std::vector<std::u16string> StartupFiles;
    // Words of the command line that are no files (options not understood): reported with the
    // files that cannot be listed.
    std::vector<std::u16string> StartupNotFiles;
    // Files of the command line whose names the locale's encoding cannot read: reported too.
    std::vector<std::u16string> StartupUnreadable;
    // Lists files as one-copy job lines; the first files of an empty window set the source
    // directory. Anything that is not an existing regular file, and a file no job line can name,
    // is left out; all of these, with `notFiles` and `unreadable`, are reported in one message.
    void AddGivenFiles(const std::vector<std::u16string>& paths, const std::vector<std::u16string>& notFiles = {},
                       const std::vector<std::u16string>& unreadable = {});

    void FormCreate();
    void FormActivate();
    void Button3Click();
    void Label1Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void N5Click();
    void StopAfterJobClick();
    void CheckUnprintedClick();
    // True when the window may close.
    bool FormCloseQuery();
    void TimerAutoPrintTimer();

    // The batch print driver and its back-ends, defined in main_batch_print.cpp: prints the
    // checked entries top to bottom.
    void cmdPrintClick(QObject* Sender);
    void PrintDocX(const std::u16string& FileName, int32_t Copys);
    void PrintDocXWPS(const std::u16string& FileName, int32_t Copys);
    void PrintPptPowerPoint(const std::u16string& path, int32_t copies);
    void PrintPptWPS(const std::u16string& path, int32_t copies);
    void LoadXls(const std::u16string& SelDocFile);
    // One copy of one picture on the default printer; reports its own failures.
    void PrintJPG(const std::u16string& SouJPGFile);
    // One copy of a picture of the other common formats; a failure is passed over, and only its
    // line tells.
    void PrintPictureFile(const std::u16string& path);
    // One copy of a PDF file, as it is; a failure is passed over, and only its line tells.
    void PrintPdf(const std::u16string& path);
    static QString BatchConfirmationText();

    // Called while an office suite works on a call: during a batch the window repaints and
    // answers as during a pause (so that a second stop can end the call). Outside a batch (a
    // close's quit, a release in a destructor) it does nothing.
    void KeepPaintingDuringCall();

    // Moves the window, and shrinks it where it is larger, onto the available area of its screen.
    void KeepOnScreen();

    // Where "选择操作" opens the menu: the window's outer left edge plus Button3's left within
    // Panel2, and the outer top edge plus twice Panel1's height.
    QPoint MenuPoint() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend struct OfficeSuiteRows;  // names the suites' back-ends
    // The driver as the button and the timer run it; a close requested meanwhile waits for it.
    void RunBatch(QObject* sender);
    void PrintJob(model::JobBackEnd backEnd, const std::u16string& path, int32_t copies,
                  const automation::Variant& KetApplication);
    void PrintWordProcessing(const char16_t* progId, bool hide, const std::u16string& FileName, int32_t Copys);
    void PrintPresentation(const char16_t* progId, const std::u16string& path, int32_t copies);
    void PrintWithExcel(const automation::Variant& batchSpreadsheets, const std::u16string& path, int32_t copies);
    void PrintWithWpsSpreadsheets(const automation::Variant& KetApplication, const std::u16string& path,
                                  int32_t copies);

    // What the window shows of a running batch (main_batch_view.cpp).
    void ShowProgress(const QString& status) override;
    void ShowJob(int index) override;
    void BatchBegun() override;
    void BatchEnded(bool stopped) override;
    void LeftUnprintedChanged() override;
    // Starts the office servers that the listed batch will create first (warm_servers.h); none
    // while a batch runs, which has its servers, and whose prints start the next ones.
    void WarmServers() noexcept;

    // The hand-built controls and menu (main_window_layout.cpp).
    void BuildControls();
    void BuildMenu();
    // Runs a handler under the default error report; false when it failed.
    bool Guarded(const std::function<void()>& handler);

    FormServices& services_;
    JobListModel* jobs_;
    BatchRun run_;
    DefaultPrinterWatch* printerWatch_ = nullptr;
    bool forceClose_ = false;  // unattended end after a failed close handling
    bool shownOnce_ = false;
};

}  // namespace orbelin::forms
