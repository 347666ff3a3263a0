#pragma once
// Message boxes that record what they would have shown instead of waiting for a user.
#include "platform/ui/ui_services.h"

#include <QString>
#include <QStringList>

namespace orbelin::testing {

class FakeUi : public ui::UiServices {
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    void ShowNotice(const QString& text) override { notices.append(text); }
    void ReportError(const QString& text) override { errors.append(text); }
    bool ConfirmWarning(const QString& text) override
    {
        confirmations.append(text);
        return answerYes;
    }

    QStringList messages;
    QStringList notices;
    QStringList errors;
    QStringList confirmations;
    bool answerYes = true;
};

}  // namespace orbelin::testing
