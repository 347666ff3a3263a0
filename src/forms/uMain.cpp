#include "forms/uMain.h"

#include "forms/anchored_panel.h"
#include "forms/form_services.h"
#include "forms/job_list_delegate.h"
#include "forms/job_list_model.h"
#include "forms/office_suites.h"
#include "forms/upub.h"
#include "forms/user_guide.h"
#include "forms/widget_text.h"
#include "forms/window_placement.h"
#include "model/given_files.h"
#include "model/handover.h"
#include "model/job_line.h"
#include "model/setting_file.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_text.h"
#include "platform/ui/qt_ui_services.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace orbelin::forms {

namespace {

constexpr int kDesignWidth = 643;
constexpr int kDesignHeight = 467;
// Narrower than Label3's right edge, a gap and the right-anchored buttons with their margin, the
// buttons would slide over the labels.
constexpr int kMinimumWidth = 72 + 213 + 8 + (kDesignWidth - 547);
// The list keeps room for this many lines below the two panels.
constexpr int kMinimumVisibleLines = 3;
// How long the first show waits for the window system's activation.
constexpr int kFirstActivationGraceMs = 250;

}  // namespace

// The hand-over load sets the window through this, in the order the load goes.
class TfrmMain::HandoverIntoWindow : public model::HandoverTarget {
public:
    explicit HandoverIntoWindow(TfrmMain& window) : window_(window) {}

    void SetDocPath(const std::u16string& path) override
    {
        window_.DocPath = path;
        window_.EditSouPath->setText(ToQString(path));
    }
    void SetLeft(int32_t left) override { window_.move(left, window_.frameGeometry().top()); }
    void SetTop(int32_t top) override { window_.move(window_.frameGeometry().left(), top); }
    void SetWidth(int32_t width) override { window_.resize(width - FrameExtra().width(), window_.height()); }
    void SetHeight(int32_t height) override { window_.resize(window_.width(), height - FrameExtra().height()); }
    void SetPageWidth(int32_t width) override { window_.DefaultPageWidth = width; }
    void SetPageHeight(int32_t height) override { window_.DefaultPageHeight = height; }
    // Lines reach the list in one piece once the load has got past every line it can fail on.
    void AppendJob(std::u16string line) override { lines_.push_back(std::move(line)); }

    std::vector<std::u16string> TakeLines() { return std::move(lines_); }

    // Whatever the load set of the geometry, also when it stopped half-way, ends on the screen.
    ~HandoverIntoWindow() override { window_.KeepOnScreen(); }

private:
    // What the frame adds to the client area: the hand-over gives outer sizes.
    QSize FrameExtra() const { return window_.frameGeometry().size() - window_.geometry().size(); }

    TfrmMain& window_;
    std::vector<std::u16string> lines_;
};

TfrmMain::TfrmMain(FormServices& services)
    : WordDocument(services.automation),
      WordApplication(services.automation),
      ExcelApplication(services.automation),
      ExcelWorkbook1(services.automation),
      services_(services),
      jobs_(new JobListModel(this)),
      progress_(services.clock)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ui::ApplicationTitle());
    setFont(SongFont(12));
    resize(kDesignWidth, kDesignHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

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
        if (batchRunning_)
            return;
        Guarded([this] { RunBatch(cmdPrint); });
        if (closePending_)
            close();
    });

    Guarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildControls()
{
    Panel1 = new AnchoredPanel(kDesignWidth, this);
    Panel1->setFixedHeight(49);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    Label1 = new QLabel(QStringLiteral(" < "), Panel1);
    Label1->setFont(TahomaFont(32));
    Label1->installEventFilter(this);
    Panel1->Place(Label1, 16, 2, 43, 39, AnchoredPanel::Anchor::LeftTop);

    Label3 = new QLabel(QStringLiteral("欧贝林-文书批量打印"), Panel1);
    Label3->setFont(SongFont(17));
    Panel1->Place(Label3, 72, 15, 213, 17, AnchoredPanel::Anchor::LeftTop);

    cmdPrint = new QPushButton(QStringLiteral("连续打印"), Panel1);
    cmdPrint->setProperty(kTagProperty, 0);
    Panel1->Place(cmdPrint, 547, 10, 81, 33, AnchoredPanel::Anchor::TopRight);

    Panel2 = new AnchoredPanel(kDesignWidth, this);
    Panel2->setFixedHeight(44);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);

    Label2 = new QLabel(QStringLiteral("文档源目录"), Panel2);
    Panel2->Place(Label2, 8, 15, 60, 12, AnchoredPanel::Anchor::LeftTop);

    EditSouPath = new QLineEdit(Panel2);
    EditSouPath->setReadOnly(true);
    EditSouPath->setFont(SongFont(15));
    QPalette tooltipColours = EditSouPath->palette();
    tooltipColours.setColor(QPalette::Base, tooltipColours.color(QPalette::ToolTipBase));
    EditSouPath->setPalette(tooltipColours);
    Panel2->Place(EditSouPath, 72, 10, 469, 23, AnchoredPanel::Anchor::LeftTopRight);

    Button3 = new QPushButton(QStringLiteral("选择操作"), Panel2);
    Panel2->Place(Button3, 547, 7, 81, 33, AnchoredPanel::Anchor::TopRight);

    ListFiles = new QListView(this);
    ListFiles->setModel(jobs_);
    ListFiles->setFont(SongFont(15));
    ListFiles->setUniformItemSizes(true);
    // The design's 15 pixels, or more where the font needs it: descenders (j, p, g) are not cut.
    const int lineHeight = std::max(15, QFontMetrics(ListFiles->font()).height());
    ListFiles->setItemDelegate(new JobListDelegate(lineHeight, ListFiles));
    setMinimumSize(kMinimumWidth, Panel1->height() + Panel2->height() + kMinimumVisibleLines * lineHeight +
                                      2 * ListFiles->frameWidth());
    ListFiles->setContextMenuPolicy(Qt::NoContextMenu);
    ListFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // Files dropped from a file manager join the batch.
    ListFiles->setAcceptDrops(true);
    ListFiles->viewport()->installEventFilter(this);

    StatusLine = new QLabel(this);
    StatusLine->setFont(SongFont(12));
    StatusLine->setContentsMargins(4, 2, 4, 2);
    StatusLine->setTextFormat(Qt::PlainText);
    StatusLine->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(Panel2);
    column->addWidget(ListFiles, 1);
    column->addWidget(StatusLine);

    setTabOrder(ListFiles, cmdPrint);
    setTabOrder(cmdPrint, EditSouPath);
    setTabOrder(EditSouPath, Button3);
    ListFiles->setFocus();

    connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
}

void TfrmMain::BuildMenu()
{
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("全选"));
    N2 = PopupMenu1->addAction(QStringLiteral("全不选"));
    N3 = PopupMenu1->addAction(QStringLiteral("反选"));
    N4 = PopupMenu1->addSeparator();
    N5 = PopupMenu1->addAction(QStringLiteral("重置打印份数"));
    connect(N1, &QAction::triggered, this, [this] { Guarded([this] { N1Click(); }); });
    connect(N2, &QAction::triggered, this, [this] { Guarded([this] { N2Click(); }); });
    connect(N3, &QAction::triggered, this, [this] { Guarded([this] { N3Click(); }); });
    connect(N5, &QAction::triggered, this, [this] { Guarded([this] { N5Click(); }); });

    N6 = PopupMenu1->addSeparator();
    StopAfterJob = PopupMenu1->addAction(tr("Stop after this job"));
    StopAfterJob->setShortcut(Qt::Key_Escape);
    StopAfterJob->setShortcutContext(Qt::WindowShortcut);
    StopAfterJob->setEnabled(false);
    addAction(StopAfterJob);  // Esc works with the menu closed
    connect(StopAfterJob, &QAction::triggered, this, [this] { Guarded([this] { StopAfterJobClick(); }); });

    // F1 opens the user guide; the menu keeps its own entries only.
    auto* guide = new QAction(this);
    guide->setShortcut(Qt::Key_F1);
    guide->setShortcutContext(Qt::WindowShortcut);
    addAction(guide);
    connect(guide, &QAction::triggered, this, [this] { Guarded([this] { OpenUserGuide(services_.ui); }); });
}

bool TfrmMain::Guarded(const std::function<void()>& handler)
{
    return ui::RunReportingErrors(services_.ui, handler);
}

void TfrmMain::FormCreate()
{
    IsFirstAct = true;
    HasPrint = false;
    DefaultPageWidth = 210;
    DefaultPageHeight = 297;
    TmpFilePath = services_.tempPath();
    PubTmpPath = services_.tempPath();

    DocToolType = 0;
    model::SettingPlaces settingPlaces = services_.settingPlaces();
    DocToolType =
        model::ReadToolTypeSetting(*services_.openDirectory(PubTmpPath), settingPlaces, services_.ansiCharset);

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
    const model::HandoverResult handover = model::LoadHandover(*handoverDirectory, services_.ansiCharset, target);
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
    std::vector<std::u16string> files;
    QStringList missing;
    for (const auto& word : notFiles)
        missing << ToQString(word);
    // A directory, a device or a name that leads nowhere would only fail when printed.
    for (const auto& path : paths) {
        if (QFileInfo(ToQString(path)).isFile())
            files.push_back(path);
        else
            missing << ToQString(path);
    }

    const bool firstFiles = jobs_->Count() == 0 && DocPath.empty();
    const model::GivenFiles given = model::JobLinesForFiles(files, firstFiles ? std::u16string() : DocPath);
    if (firstFiles && !given.lines.empty()) {
        DocPath = given.docPath;
        EditSouPath->setText(ToQString(DocPath));
    }
    jobs_->AppendChecked(given.lines);

    QStringList parts;
    if (!given.refused.empty()) {
        QStringList names;
        for (const auto& path : given.refused)
            names << ToQString(path);
        parts << tr("The following files cannot be added to the list (a file name cannot "
                    "contain “&”):\n") +
                     ui::ListedNames(names);
    }
    QStringList unwritable;
    for (const auto& path : unreadable)
        unwritable << ToQString(path);
    for (const auto& path : given.unwritable)
        unwritable << ToQString(path);
    if (!unwritable.empty())
        parts << tr("The following files cannot be added to the list (a file name cannot "
                    "contain a line break, nor characters that the system's language "
                    "setting cannot read):\n") +
                     ui::ListedNames(unwritable);
    if (!missing.empty())
        parts << tr("The following could not be added to the list (no existing file, or an unknown "
                    "option):\n") +
                     ui::ListedNames(missing);
    if (!parts.empty())
        services_.ui.ShowNotice(parts.join(QStringLiteral("\n\n")));
}

void TfrmMain::KeepOnScreen()
{
    const QRect frame = frameGeometry();
    const QScreen* where = QGuiApplication::screenAt(frame.center());
    if (!where)
        where = screen();
    if (!where)
        return;
    const QRect kept = KeptOnScreen(frame, where->availableGeometry());
    if (kept == frame)
        return;
    resize(kept.size() - (frame.size() - size()));
    move(kept.topLeft());
}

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
    int32_t copies = 1;
    if (!services_.inputAFloat(services_, QStringLiteral("输入新的打印份数"), QString(), copies))
        return;
    jobs_->RewriteChecked([copies](const std::u16string& line) { return model::WithCopies(line, copies); });
}

void TfrmMain::StopAfterJobClick()
{
    if (!batchRunning_)
        return;
    // Asked again while a job runs: that job ends now, its office server with it.
    if (stopPending_ && jobIndex_ >= 0) {
        if (jobCut_)
            return;
        jobCut_ = true;
        // Failed only where the press cut something: the call ended here, or a copy or call
        // not made (ThrowIfCut).
        if (services_.endCallInProgress && services_.endCallInProgress())
            JobFails(StoppedByUser());
        return;
    }
    stopPending_ = true;
    progress_.StopRequested();
    ShowProgress();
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
    if (event->type() == QEvent::Show && !shownOnce_) {
        shownOnce_ = true;
        // A newly shown main window is activated by showing it. Without a window manager, or
        // under focus-stealing prevention, no activation may ever come: then the first
        // activation's work runs anyway, so a hand-over is never left waiting.
        activateWindow();
        raise();
        QTimer::singleShot(kFirstActivationGraceMs, this, [this] {
            if (IsFirstAct)
                Guarded([this] { FormActivate(); });
        });
    }
    return QWidget::event(event);
}

namespace {

// The local files a drag carries; empty when it carries anything else.
std::vector<std::u16string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::u16string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
            return {};
        files.push_back(ToU16(QFileInfo(url.toLocalFile()).absoluteFilePath()));
    }
    return files;
}

}  // namespace

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListFiles->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (DroppedFiles(drag->mimeData()).empty())
                drag->ignore();
            else
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::u16string> files = DroppedFiles(drop->mimeData());
            if (files.empty())
                return true;
            drop->acceptProposedAction();
            Guarded([&] { AddGivenFiles(files); });
            return true;
        }
        default:
            break;
        }
    }
    // A click on " < " is the left button pressed on it and released over it.
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        label1Pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return true;
    }
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click =
            label1Pressed_ && mouse->button() == Qt::LeftButton && Label1->rect().contains(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton)
            label1Pressed_ = false;
        if (click)
            Guarded([this] { Label1Click(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (batchRunning_) {
        // Asked to close while a batch runs: the walk ends after the job in progress, so no job
        // is cut in half, and the close handling runs then, as for any other close.
        closePending_ = true;
        event->ignore();
        return;
    }
    closePending_ = false;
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
