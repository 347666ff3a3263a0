// The main window's controls and menu, placed by hand at the design's pixel positions; the
// handlers they run are in uMain.cpp and main_batch_print.cpp.
#include "forms/anchored_panel.h"
#include "forms/default_printer_text.h"
#include "forms/default_printer_watch.h"
#include "forms/elided_label.h"
#include "forms/file_drops.h"
#include "forms/form_services.h"
#include "forms/job_list_delegate.h"
#include "forms/job_list_model.h"
#include "forms/job_list_view.h"
#include "forms/uMain.h"
#include "forms/upub.h"
#include "forms/user_guide.h"
#include "forms/widget_clicks.h"
#include "forms/widget_text.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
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

}  // namespace

void TfrmMain::BuildControls()
{
    resize(kDesignWidth, kDesignHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Panel1 = new AnchoredPanel(kDesignWidth, this);
    Panel1->setFixedHeight(49);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    Label1 = new QLabel(QStringLiteral(" < "), Panel1);
    Label1->setFont(TahomaFont(32));
    new WidgetClicks(Label1, [this] { Guarded([this] { Label1Click(); }); });
    Panel1->Place(Label1, 16, 2, 43, 39, AnchoredPanel::Anchor::LeftTop);

    Label3 = new QLabel(QStringLiteral("欧贝林-文书批量打印"), Panel1);
    Label3->setFont(SongFont(17));
    Panel1->Place(Label3, 72, 15, 213, 17, AnchoredPanel::Anchor::LeftTop);

    cmdPrint = new QPushButton(QStringLiteral("连续打印"), Panel1);
    cmdPrint->setProperty(kTagProperty, 0);
    // Enter and keypad Enter press the focused button, as Space does.
    cmdPrint->setAutoDefault(true);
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
    Button3->setAutoDefault(true);
    Panel2->Place(Button3, 547, 7, 81, 33, AnchoredPanel::Anchor::TopRight);

    ListFiles = new JobListView(this);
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
    new FileDrops(ListFiles->viewport(),
                  [this](const std::vector<std::u16string>& files) { Guarded([&] { AddGivenFiles(files); }); });

    PrinterLine = new ElidedLabel(this);
    PrinterLine->setFont(SongFont(12));
    PrinterLine->setContentsMargins(4, 2, 4, 0);
    PrinterLine->hide();
    if (services_.defaultPrinter) {
        PrinterLine->SetFullText(DefaultPrinterText::For({}));
        PrinterLine->show();
        printerWatch_ = new DefaultPrinterWatch(
            services_.defaultPrinter, services_.defaultPrinterPollMs,
            [this](const model::DefaultPrinter& printer) {
                PrinterLine->SetFullText(DefaultPrinterText::For(printer));
            },
            this);
    }

    StatusLine = new ElidedLabel(this);
    StatusLine->setFont(SongFont(12));
    StatusLine->setContentsMargins(4, 2, 4, 2);
    StatusLine->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(Panel2);
    column->addWidget(ListFiles, 1);
    column->addWidget(PrinterLine);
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

    CheckUnprinted = PopupMenu1->addAction(tr("Check the items not printed"));
    CheckUnprinted->setEnabled(false);
    connect(CheckUnprinted, &QAction::triggered, this, [this] { Guarded([this] { CheckUnprintedClick(); }); });

    // F1 opens the user guide; the menu keeps its own entries only.
    auto* guide = new QAction(this);
    guide->setShortcut(Qt::Key_F1);
    guide->setShortcutContext(Qt::WindowShortcut);
    addAction(guide);
    connect(guide, &QAction::triggered, this, [this] { Guarded([this] { OpenUserGuide(services_.ui); }); });
}

}  // namespace orbelin::forms
