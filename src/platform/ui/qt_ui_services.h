#pragma once
// Message boxes through Qt Widgets.
#include "platform/ui/ui_services.h"

namespace orbelin::ui {

// The title that every message box of the program carries.
QString ApplicationTitle();

class QtUiServices : public UiServices {
public:
    void ShowMessage(const QString& text) override;
    void ReportError(const QString& text) override;
    bool ConfirmWarning(const QString& text) override;
};

}  // namespace orbelin::ui
