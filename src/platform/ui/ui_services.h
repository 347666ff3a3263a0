#pragma once
// What the windows need from the user-facing side of the platform: message boxes and the
// default error report. The windows get it through their constructors, so tests pass a fake.
#include <QString>

namespace orbelin::ui {

class UiServices {
public:
    virtual ~UiServices() = default;
    // A plain message box with the application's title and an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // The program's own notice (what could not be listed): the same with the information icon.
    virtual void ShowNotice(const QString& text) = 0;
    // The default error report: the error's text, the application's title, an error icon.
    virtual void ReportError(const QString& text) = 0;
    // The warning dialog with Yes and No; true when the answer is Yes.
    virtual bool ConfirmWarning(const QString& text) = 0;
};

}  // namespace orbelin::ui
