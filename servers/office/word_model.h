#pragma once
// The word processor's objects ("word.Application", "kwps.Application"): Documents.open gives a
// document whose printout prints one copy. A document stays open while the client holds it.
#include "application_object.h"

#include <memory>

namespace orbelin::office {

class DefaultPrinter;
class OfficeDocument;
class OfficeEngine;

class WordDocument : public AutomationObject {
public:
    WordDocument(std::unique_ptr<OfficeDocument> document, DefaultPrinter& printer);
    ~WordDocument() override;

    Value Call(const QString& name, const Arguments& args) override;

private:
    std::unique_ptr<OfficeDocument> document_;
    DefaultPrinter& printer_;
};

class WordDocuments : public AutomationObject {
public:
    WordDocuments(OfficeEngine& engine, DefaultPrinter& printer);

    Value Call(const QString& name, const Arguments& args) override;

private:
    OfficeEngine& engine_;
    DefaultPrinter& printer_;
};

class WordApplication : public ApplicationObject {
public:
    WordApplication(OfficeEngine& engine, DefaultPrinter& printer);

    Value Get(const QString& name) override;

private:
    std::shared_ptr<WordDocuments> documents_;
};

}  // namespace orbelin::office
