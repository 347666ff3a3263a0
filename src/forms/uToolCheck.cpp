#include "forms/uToolCheck.h"

#include "forms/form_services.h"
#include "forms/office_suites.h"
#include "forms/upub.h"
#include "forms/widget_text.h"
#include "model/setting_file.h"
#include "platform/ui/error_report.h"
#include "platform/ui/fixed_dialog_frame.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orbelin::forms {

namespace {

// The most lines one detection writes into the memo: its first line and a run that finds no suite.
constexpr int kMostMemoLines = 7;
constexpr int kDesignHeight = 210;
constexpr int kDesignGroupHeight = 137;
constexpr int kDesignPanelTop = 152;
constexpr int kDesignButtonTop = 157;

// The height the memo needs to show `lines` lines of its font without scrolling, as its own
// layout measures a line (in the face that really draws the Chinese text, not the face asked for).
int MemoHeightFor(QPlainTextEdit& memo, int lines)
{
    QTextDocument& document = *memo.document();
    const QTextBlock first = document.firstBlock();
    document.documentLayout()->blockBoundingRect(first);  // lays the line out if it is not yet
    const qreal lineHeight =
        first.layout()->lineCount() > 0 ? first.layout()->lineAt(0).height() : QFontMetricsF(memo.font()).lineSpacing();
    // The margins above and below the text, and one pixel row more: the memo scrolls when its
    // last line ends on the viewport's last row.
    return static_cast<int>(std::ceil(lines * lineHeight + 2 * document.documentMargin())) + 1 + 2 * memo.frameWidth();
}

}  // namespace

TfrmToolCheck::TfrmToolCheck(FormServices& services) : services_(services)
{
    setObjectName(QStringLiteral("frmToolCheck"));
    setWindowTitle(QStringLiteral("文档工具自动检测"));
    ui::UseFixedDialogFrame(*this);
    setFixedSize(488, kDesignHeight);
    setFont(TahomaFont(11));

    GroupBox1 = new QGroupBox(QStringLiteral("文档工具检测......"), this);
    GroupBox1->setGeometry(8, 8, 472, kDesignGroupHeight);
    MemoHint = new QPlainTextEdit(GroupBox1);
    MemoHint->setReadOnly(true);
    MemoHint->setPlainText(QStringLiteral("开始检测已安装的文档工具"));
    MemoHint->installEventFilter(this);
    auto* memoLayout = new QVBoxLayout(GroupBox1);
    memoLayout->setContentsMargins(2, 2, 2, 2);
    memoLayout->addWidget(MemoHint);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, kDesignPanelTop, 313, 49);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setEnabled(false);
    rbWPSOffice = new QRadioButton(QStringLiteral("金山 WPS Office"), Panel1);
    rbWPSOffice->setGeometry(16, 16, 105, 17);
    rbMSOffice = new QRadioButton(QStringLiteral("微软 MS Office"), Panel1);
    rbMSOffice->setGeometry(127, 16, 98, 17);

    cmdSH = new QPushButton(QStringLiteral("确定"), this);
    cmdSH->setGeometry(376, kDesignButtonTop, 72, 38);
    cmdSH->setDefault(true);

    FitMemoToLines();

    setTabOrder(MemoHint, rbWPSOffice);
    setTabOrder(rbWPSOffice, rbMSOffice);
    setTabOrder(rbMSOffice, cmdSH);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { ui::RunReportingErrors(services_.ui, [this] { Timer1Timer(); }); });
    connect(cmdSH, &QPushButton::clicked, this,
            [this] { ui::RunReportingErrors(services_.ui, [this] { cmdSHClick(); }); });

    // The confirmation has the focus, and shows it, from the start: Enter or Space confirms.
    cmdSH->setFocus(Qt::OtherFocusReason);

    ui::RunReportingErrors(services_.ui, [this] { FormCreate(); });
}

void TfrmToolCheck::FitMemoToLines()
{
    // The design's sizes fit seven lines of an 11-pixel Tahoma, about 13 pixels apart; the Chinese
    // face that draws them needs about 16. The memo grows by what it lacks, and what lies below
    // it moves down with the dialog's lower edge; with a face that fits, the design stays as it is.
    GroupBox1->resize(GroupBox1->width(), kDesignGroupHeight);
    GroupBox1->layout()->activate();
    const int lacking = std::max(0, MemoHeightFor(*MemoHint, kMostMemoLines) - MemoHint->height());
    GroupBox1->resize(GroupBox1->width(), kDesignGroupHeight + lacking);
    Panel1->move(Panel1->x(), kDesignPanelTop + lacking);
    cmdSH->move(cmdSH->x(), kDesignButtonTop + lacking);
    setFixedSize(width(), kDesignHeight + lacking);
}

void TfrmToolCheck::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange && cmdSH)  // not while the constructor builds it
        FitMemoToLines();
}

void TfrmToolCheck::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: the dialog closes by its confirmation or its title bar's close button
    // (Alt+F4) only, so Esc does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmToolCheck::eventFilter(QObject* watched, QEvent* event)
{
    // The memo keeps Enter for itself, read-only as it is: Enter there never confirms.
    if (watched == MemoHint && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmToolCheck::FormCreate()
{
    Timer1->start();
}

void TfrmToolCheck::AppendHint(const QString& line)
{
    MemoHint->appendPlainText(line);
}

// The catch-all turns a missing suite into a plain false, so a failed WPS probe raises no error
// report and the Word probe still runs.
bool TfrmToolCheck::Probe(const char16_t* progId)
{
    try {
        WordApplication = automation::CreateOleObject(services_.automation, progId);
        WordApplication.Call(u"quit");
        return true;
    } catch (...) {
        return false;
    }
}

void TfrmToolCheck::Timer1Timer()
{
    Timer1->stop();

    AppendHint(QStringLiteral("正在检测WPS Office.."));
    if (Probe(WpsOffice().probeId)) {
        AppendHint(QStringLiteral("WPS Office已经安装，默认选中WPS.."));
        rbWPSOffice->setChecked(true);
    } else {
        AppendHint(QStringLiteral("未检测到WPS Office!"));
    }

    AppendHint(QStringLiteral("正在检测MS Office.."));
    if (Probe(MicrosoftOffice().probeId)) {
        AppendHint(QStringLiteral("MS Office 已经安装.."));
        if (rbWPSOffice->isChecked()) {
            AppendHint(QStringLiteral("WPS Office/MS Office均成功检测到，WPS执行效率更高，默认采用WPS!"));
            Panel1->setEnabled(true);
        } else {
            rbMSOffice->setChecked(true);
            AppendHint(QStringLiteral("已选中MSOffice!"));
        }
    } else {
        AppendHint(QStringLiteral("未检测到MSOffice!"));
    }

    if (!rbWPSOffice->isChecked() && !rbMSOffice->isChecked()) {
        AppendHint(QStringLiteral("未检测到任何文档工具，默认采用WPS Office，下次启动依然检测!"));
        AppendHint(QStringLiteral("可百度搜索WPS Office最新版下载安装!"));
        return;
    }
    AppendHint(QStringLiteral("以后可在软件界面中执行【文档工具重检】功能更换工具!"));
}

void TfrmToolCheck::cmdSHClick()
{
    const std::unique_ptr<model::TempDirectory> settingDirectory = services_.openDirectory(PubTmpPath);
    model::SettingPlaces settingPlaces = services_.settingPlaces();
    // The suite chosen is kept; without a choice WPS Office is used for this run only.
    const OfficeSuite* kept = rbWPSOffice->isChecked()  ? &WpsOffice()
                              : rbMSOffice->isChecked() ? &MicrosoftOffice()
                                                        : nullptr;
    DocToolType = kept != nullptr ? kept->setting : WpsOffice().setting;
    if (kept != nullptr)
        model::KeepToolTypeSetting(*settingDirectory, settingPlaces, services_.ansiCharset, kept->setting);
    accept();
}

void ShowToolCheck(FormServices& services)
{
    // The result of exec() is not needed: callers find the outcome in DocToolType.
    TfrmToolCheck dialog(services);
    dialog.exec();
}

}  // namespace orbelin::forms
