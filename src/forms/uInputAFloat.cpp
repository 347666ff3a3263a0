#include "forms/uInputAFloat.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/widget_text.h"
#include "model/integer_line.h"
#include "platform/ui/error_report.h"
#include "platform/ui/ui_services.h"

namespace orbelin::forms {

TfrmInputAFloat::TfrmInputAFloat(ui::UiServices& ui) : ui_(ui)
{
    setObjectName(QStringLiteral("frmInputAFloat"));
    setWindowTitle(QStringLiteral("输入新的打印份数"));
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
    cmdCancel->setAutoDefault(false);

    connect(cmdEnsure, &QPushButton::clicked, this, [this] { ui::RunReportingErrors(ui_, [this] { cmdEnsureClick(); }); });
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

bool TfrmInputAFloat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditFloat && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter and Esc belong to the dialog's default and cancel buttons.
        const bool dialogKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
        const QString typed = key->text();
        if (!dialogKey && !typed.isEmpty()) {
            for (QChar c : typed)
                if (!EditFloatKeyPress(c))
                    return true;
        }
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
