#pragma once
// The presentation application's objects ("PowerPoint.Application", "kwpp.Application"):
// Presentations.Open gives a presentation whose PrintOut prints one copy, its slides one per
// page, and whose Close closes it. Quit closes whatever is still open.
#include "application_object.h"

#include <memory>
#include <vector>

namespace orbelin::office {

class DefaultPrinter;
class OfficeDocument;
class OfficeEngine;

class Presentation : public AutomationObject {
public:
    Presentation(std::unique_ptr<OfficeDocument> document, DefaultPrinter& printer);
    ~Presentation() override;

    Value Call(const QString& name, const Arguments& args) override;
    void Close();

private:
    OfficeDocument& Document(const QString& member) const;

    std::unique_ptr<OfficeDocument> document_;
    DefaultPrinter& printer_;
};

class Presentations : public AutomationObject {
public:
    Presentations(OfficeEngine& engine, DefaultPrinter& printer);

    Value Call(const QString& name, const Arguments& args) override;
    void CloseAll();

private:
    OfficeEngine& engine_;
    DefaultPrinter& printer_;
    // The client owns each presentation; those it still holds close when the application quits.
    std::vector<std::weak_ptr<Presentation>> opened_;
};

class PresentationApplication : public ApplicationObject {
public:
    PresentationApplication(OfficeEngine& engine, DefaultPrinter& printer);

    Value Get(const QString& name) override;

private:
    void CloseDocuments() override;

    std::shared_ptr<Presentations> presentations_;
};

}  // namespace orbelin::office
