#pragma once
// What every application object of the server answers: the settings a suite's caller makes
// before it opens anything, and "quit".
#include "automation_object.h"

namespace orbelin::office {

class ApplicationObject : public AutomationObject {
public:
    ApplicationObject() : AutomationObject(QStringLiteral("Application")) {}

    Value Get(const QString& name) override;
    void Put(const QString& name, const Value& value) override;
    Value Call(const QString& name, const Arguments& args) override;

    // Set by a successful "quit": the server ends after its reply.
    bool quitRequested() const { return quitRequested_; }

protected:
    // The application is going: its documents close.
    virtual void CloseDocuments() {}

private:
    void Released() override { CloseDocuments(); }

    // Remembered only: there is no window to show or to caption.
    bool visible_ = false;
    QString caption_;
    // Remembered only: the documents' macros never run here, whatever the caller asks.
    int32_t automationSecurity_ = 1;
    bool quitRequested_ = false;
};

}  // namespace orbelin::office
