/*
 * Shows the program's messages as modal boxes that hold the caller until they are answered. Each
 * service call picks an icon and buttons, and one helper builds the box, runs it and destroys it
 * on return.
 */
#include "platform/ui/qt_ui_services.h"

#include "platform/ui/error_report.h"
#include "platform/ui/fixed_dialog_frame.h"
#include "platform/ui/message_text.h"

#include <QApplication>
#include <QMessageBox>

namespace orbelin::ui {

QString ApplicationTitle()
{
    return QStringLiteral("连续打印");
}

std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons)
{
    // Carriage returns are turned into line breaks before the bounding, which splits at line
    // feeds: the other way round, "a\rb" would be counted as one line.
    auto box = std::make_unique<QMessageBox>(icon, ApplicationTitle(), BoundedMessageText(WithDisplayLineBreaks(text)),
                                             buttons, QApplication::activeWindow());
    // A name in the text that looks like markup is shown as it is.
    box->setTextFormat(Qt::PlainText);
    // A hidden main window (unattended printing) must not hide the box.
    box->setWindowModality(Qt::ApplicationModal);
    UseFixedDialogFrame(*box);
    return box;
}

namespace {

int ShowBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)
{
    return MakeMessageBox(icon, text, buttons)->exec();
}

}  // namespace

void QtUiServices::ShowMessage(const QString& text)
{
    ShowBox(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void QtUiServices::ShowNotice(const QString& text)
{
    ShowBox(QMessageBox::Information, text, QMessageBox::Ok);
}

void QtUiServices::ReportError(const QString& text)
{
    ShowBox(QMessageBox::Critical, FormatErrorText(text), QMessageBox::Ok);
}

bool QtUiServices::ConfirmWarning(const QString& text)
{
    // Escape and the close button count as No, the only button with a rejecting role, so they
    // return false.
    return ShowBox(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace orbelin::ui
