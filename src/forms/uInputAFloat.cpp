#include "forms/uInputAFloat.h"

#include "forms/widget_text.h"
#include "model/integer_line.h"
#include "platform/ui/error_report.h"
#include "platform/ui/fixed_dialog_frame.h"
#include "platform/ui/ui_services.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace orbelin::forms {

TfrmInputAFloat::TfrmInputAFloat(ui::UiServices& ui) : ui_(ui)
{
    setObjectName(QStringLiteral("frmInputAFloat"));
    setWindowTitle(QStringLiteral("输入新的打印份数"));
    // A fixed dialog: only the close button in its title bar (minimised, it would leave the main
    // window blocked by a dialog nobody sees).
    ui::UseFixedDialogFrame(*this);
    setFixedSize(472, 124);
    setFont(SongFont(12));

    Label1 = new QLabel(QStringLiteral("输入新的打印份数："), this);
    Label1->setGeometry(16, 16, 108, 12);
    Label1->adjustSize();

    EditFloat = new QLineEdit(this);
    EditFloat->setGeometry(16, 40, 449, 20);
    EditFloat->installEventFilter(this);

    Panel2 = new QFrame(this);
    Panel2->setGeometry(0, 124 - 41, 472, 41);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    cmdEnsure = new QPushButton(QStringLiteral("确认"), Panel2);
    cmdEnsure->setGeometry(128, 9, 72, 22);
    cmdEnsure->setDefault(true);
    cmdEnsure->setAutoDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), Panel2);
    cmdCancel->setGeometry(240, 9, 72, 22);
    // A focused button takes Enter: Enter on "取消" cancels, anywhere else it confirms.
    cmdCancel->setAutoDefault(true);

    connect(cmdEnsure, &QPushButton::clicked, this,
            [this] { ui::RunReportingErrors(ui_, [this] { cmdEnsureClick(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });

    EditFloat->setFocus();
    FormCreate();
}

void TfrmInputAFloat::FormCreate()
{
    iscancel = true;
}

bool TfrmInputAFloat::EditFloatKeyPress(QChar key)
{
    return key.unicode() == 8 || (key >= u'0' && key <= u'9');
}

namespace {

bool EveryCharacterPasses(const QString& text)
{
    for (QChar c : text)
        if (!TfrmInputAFloat::EditFloatKeyPress(c))
            return false;
    return true;
}

// Text that arrives in one piece (an input method's commit, a drop) holds no backspaces.
QString DigitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

// Keys that move the focus or edit the field rather than type a character.
bool IsNavigationOrEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:  // the dialog's default and cancel buttons
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool TfrmInputAFloat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != EditFloat)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsNavigationOrEditingKey(key->key()))
            break;
        if (!EveryCharacterPasses(key->text()))
            return true;
        break;
    }
    case QEvent::InputMethod: {
        // Text an input method commits is typed text too (e.g. full-width digits).
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString digits = DigitsOf(input->commitString());
        if (digits == input->commitString())
            break;
        QInputMethodEvent filtered(input->preeditString(), input->attributes());
        filtered.setCommitString(digits, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(EditFloat, &filtered);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // A dropped text enters only when it could have been typed.
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* dropped = drop->mimeData();
        if (dropped && dropped->hasText() && DigitsOf(dropped->text()) == dropped->text())
            break;
        drop->ignore();
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmInputAFloat::cmdEnsureClick()
{
    if (EditFloat->text().isEmpty())
        EditFloat->setText(QStringLiteral("1"));
    const int32_t copies = model::ParseIntegerLine(ToU16(EditFloat->text()));
    if (copies < 0) {
        ui_.ShowMessage(QStringLiteral("请输入正确的打印份数！"));
        return;
    }
    if (copies > kMaxCopies) {
        ui_.ShowMessage(QStringLiteral("最大打印份数不能超过9999份"));
        return;
    }
    iscancel = false;
    close();
}

void TfrmInputAFloat::cmdCancelClick()
{
    close();
}

bool InputAFloat(ui::UiServices& ui, const QString& prompt, const QString& mask, int32_t& value)
{
    TfrmInputAFloat dialog(ui);
    dialog.setWindowTitle(prompt);
    dialog.Label1->setText(prompt);
    dialog.Label1->adjustSize();
    dialog.EditFloat->setInputMask(mask);
    dialog.EditFloat->setText(QString::number(value));
    dialog.exec();
    const bool confirmed = !dialog.iscancel;
    if (confirmed)
        value = model::ParseIntegerLine(ToU16(dialog.EditFloat->text()));
    return confirmed;
}

}  // namespace orbelin::forms
