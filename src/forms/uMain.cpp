#include "forms/uMain.h"

#include "forms/anchored_panel.h"
#include "forms/batch_journal.h"
#include "forms/form_services.h"
#include "forms/given_files_intake.h"
#include "forms/handover_into_window.h"
#include "forms/job_list_model.h"
#include "forms/office_suites.h"
#include "forms/upub.h"
#include "forms/widget_text.h"
#include "forms/window_on_screen.h"
#include "model/handover.h"
#include "model/job_line.h"
#include "model/setting_file.h"
#include "platform/files/journal_file.h"
#include "platform/ui/error_report.h"
#include "platform/ui/qt_ui_services.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace orbelin::forms {

namespace {

// How long the first show waits for the window system's activation.
constexpr int kFirstActivationGraceMs = 250;

}  // namespace

TfrmMain::TfrmMain(FormServices& services)
    : WordDocument(services.automation),
      WordApplication(services.automation),
      ExcelApplication(services.automation),
      ExcelWorkbook1(services.automation),
      services_(services),
      jobs_(new JobListModel(this)),
      run_(services, *jobs_, *this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ui::ApplicationTitle());
    setFont(SongFont(12));

    BuildControls();
    BuildMenu();

    // The list is worth a look for servers to start ahead when lines come or checks change: at
    // once, so that a hand-over's servers start before the window first paints.
    connect(jobs_, &QAbstractItemModel::rowsInserted, this, [this] { WarmServers(); });
    connect(jobs_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                    WarmServers();
            });

    TimerAutoPrint = new QTimer(this);
    TimerAutoPrint->setInterval(200);
    connect(TimerAutoPrint, &QTimer::timeout, this, [this] { Guarded([this] { TimerAutoPrintTimer(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // One batch at a time: a press while one runs (during a pause or a picture copy, which
        // hand events on) would print the whole list again inside it.
        if (run_.Running())
            return;
        Guarded([this] { RunBatch(cmdPrint); });
        if (run_.TakeCloseRequest())
            close();
    });

    Guarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() = default;

// The result tells whether the handler ran through; closeEvent relies on it to treat a failed
// query as a refusal.
bool TfrmMain::Guarded(const std::function<void()>& handler)
{
    return ui::RunReportingErrors(services_.ui, handler);
}

void TfrmMain::FormCreate()
{
    IsFirstAct = true;
    HasPrint = false;
    // These page sizes hold unless the hand-over load replaces them through SetPageWidth and
    // SetPageHeight.
    DefaultPageWidth = 210;
    DefaultPageHeight = 297;
    TmpFilePath = services_.tempPath();
    PubTmpPath = services_.tempPath();

    // Set before the read, so that a read that fails part-way leaves 0, the value that means no
    // suite is chosen.
    DocToolType = 0;
    model::SettingPlaces settingPlaces = services_.settingPlaces();
    DocToolType =
        model::ReadToolTypeSetting(*services_.openDirectory(PubTmpPath), settingPlaces, services_.ansiCharset);

    // Without a stored choice the tool check is shown at once, while the window is still being
    // constructed.
    if (DocToolType == 0)
        services_.showToolCheck(services_);
}

void TfrmMain::FormActivate()
{
    if (!IsFirstAct)
        return;
    IsFirstAct = false;

    const std::unique_ptr<model::TempDirectory> handoverDirectory = services_.openDirectory(TmpFilePath);
    HandoverIntoWindow target(*this);
    model::HandoverResult handover;
    try {
        handover = model::LoadHandover(*handoverDirectory, services_.ansiCharset, target);
    } catch (const std::exception& error) {
        // The box may go unread at a print station: the journal keeps why no batch came.
        if (!services_.journalPath.isEmpty())
            files::AppendToJournal(services_.journalPath,
                                   JournalEventLine(QDateTime::currentDateTime(), "handover-unreadable",
                                                    {ui::FormatErrorText(ui::ErrorText(error))}));
        throw;
    }
    jobs_->AppendChecked(target.TakeLines());
    if (!handover.loaded && (!StartupFiles.empty() || !StartupNotFiles.empty() || !StartupUnreadable.empty()))
        AddGivenFiles(StartupFiles, StartupNotFiles, StartupUnreadable);

    if (handover.unattended) {
        cmdPrint->setProperty(kTagProperty, kUnattendedTag);
        TimerAutoPrint->start();
    }
}

void TfrmMain::AddGivenFiles(const std::vector<std::u16string>& paths, const std::vector<std::u16string>& notFiles,
                             const std::vector<std::u16string>& unreadable)
{
    const QString notice = GivenFilesIntake::TakeIn(*jobs_, DocPath, paths, notFiles, unreadable);
    EditSouPath->setText(ToQString(DocPath));
    if (!notice.isEmpty())
        services_.ui.ShowNotice(notice);
}

void TfrmMain::KeepOnScreen()
{
    forms::KeepOnScreen(*this);
}

// Gives a screen position. Button3->x() is relative to Panel2, which starts at the window's left
// edge. With the frame at (100, 50) and the button at x 547, the menu opens at (647, 148), as 2 *
// 49 = 98 is added downwards.
QPoint TfrmMain::MenuPoint() const
{
    const QPoint outer = frameGeometry().topLeft();
    return {outer.x() + Button3->x(), outer.y() + 2 * Panel1->height()};
}

void TfrmMain::Button3Click()
{
    PopupMenu1->popup(MenuPoint());
}

void TfrmMain::Label1Click()
{
    // Takes the same way through closeEvent as the title bar's button, so a running batch delays
    // it too.
    close();
}

void TfrmMain::N1Click()
{
    jobs_->CheckAll(true);
}

void TfrmMain::N2Click()
{
    jobs_->CheckAll(false);
}

void TfrmMain::N3Click()
{
    jobs_->InvertChecks();
}

void TfrmMain::N5Click()
{
    // Goes in as the number to offer and comes back as the number entered. When the dialog returns
    // false, no line is changed.
    int32_t copies = 1;
    if (!services_.inputAFloat(services_, QStringLiteral("输入新的打印份数"), QString(), copies))
        return;
    jobs_->RewriteChecked([copies](const std::u16string& line) { return model::WithCopies(line, copies); });
}

void TfrmMain::StopAfterJobClick()
{
    run_.StopRequested();
}

void TfrmMain::CheckUnprintedClick()
{
    run_.CheckUnprinted();
}

bool TfrmMain::FormCloseQuery()
{
    if (!HasPrint || !OfficeSuiteFor(DocToolType).quitsAtClose)
        return true;
    WordDocument.Disconnect();
    WordApplication.Disconnect();
    ExcelWorkbook1.Disconnect();
    ExcelApplication.Disconnect();
    WordApplication.Quit();
    ExcelApplication.Quit();
    return true;
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Guarded([this] { FormActivate(); });
    // shownOnce_ keeps a later hide and show from raising the window and starting the timer again.
    if (event->type() == QEvent::Show && !shownOnce_) {
        shownOnce_ = true;
        // A newly shown main window is activated by showing it. Without a window manager, or
        // under focus-stealing prevention, no activation may ever come: then the first
        // activation's work runs anyway, so a hand-over is never left waiting.
        activateWindow();
        raise();
        // With this as the context object, the timer does not fire once the window is gone.
        QTimer::singleShot(kFirstActivationGraceMs, this, [this] {
            if (IsFirstAct)
                Guarded([this] { FormActivate(); });
        });
    }
    return QWidget::event(event);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (run_.Running()) {
        // Asked to close while a batch runs: the walk ends after the job in progress, so no job
        // is cut in half, and the close handling runs then, as for any other close.
        run_.CloseRequested();
        event->ignore();
        return;
    }
    run_.TakeCloseRequest();
    if (!forceClose_) {
        bool mayClose = false;
        if (!Guarded([&] { mayClose = FormCloseQuery(); }) || !mayClose) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace orbelin::forms
