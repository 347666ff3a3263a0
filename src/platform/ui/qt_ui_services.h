#pragma once
// Message boxes through Qt Widgets.
#include "platform/ui/ui_services.h"

#include <QMessageBox>

#include <memory>

namespace orbelin::ui {

// The title that every message box of the program carries.
QString ApplicationTitle();

// A message box as the program shows it: its title, the text's carriage returns as line breaks,
// the text bounded to what fits on a screen (BoundedMessageText).
std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons);

class QtUiServices : public UiServices {
public:
    void ShowMessage(const QString& text) override;
    void ShowNotice(const QString& text) override;
    void ReportError(const QString& text) override;
    bool ConfirmWarning(const QString& text) override;
};

}  // namespace orbelin::ui
