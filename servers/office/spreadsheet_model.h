#pragma once
// The spreadsheet's objects ("ket.Application", "Excel.Application"): Workbooks.Open opens a
// workbook and makes it the active one; on a workbook PrintOut prints one copy, Save writes
// nothing and Close closes it.
#include "application_object.h"

#include <memory>
#include <vector>

namespace orbelin::office {

class DefaultPrinter;
class OfficeDocument;
class OfficeEngine;
class Workbook;

// The workbooks open in one application, in the order they were opened; the last is active.
// A workbook that the client does not hold and that is not active can never be reached again
// through the members we offer: it is closed at once rather than kept for the whole batch.
class OpenWorkbooks : public std::enable_shared_from_this<OpenWorkbooks> {
public:
    OpenWorkbooks(OfficeEngine& engine, DefaultPrinter& printer);
    ~OpenWorkbooks();

    std::shared_ptr<Workbook> Open(const QString& path);
    // Null when no workbook is open.
    std::shared_ptr<Workbook> Active() const;
    void Forget(const Workbook& workbook);
    void CloseUnreachable();
    void CloseAll();

private:
    OfficeEngine& engine_;
    DefaultPrinter& printer_;
    std::vector<std::shared_ptr<Workbook>> workbooks_;
};

class Workbook : public AutomationObject {
public:
    Workbook(std::unique_ptr<OfficeDocument> document, std::weak_ptr<OpenWorkbooks> owner, DefaultPrinter& printer);
    ~Workbook() override;

    Value Call(const QString& name, const Arguments& args) override;

private:
    void Released() override;
    OfficeDocument& Document(const QString& member) const;

    std::unique_ptr<OfficeDocument> document_;  // null once closed
    std::weak_ptr<OpenWorkbooks> owner_;
    DefaultPrinter& printer_;
};

class Workbooks : public AutomationObject {
public:
    explicit Workbooks(std::shared_ptr<OpenWorkbooks> open);

    Value Call(const QString& name, const Arguments& args) override;

private:
    std::shared_ptr<OpenWorkbooks> open_;
};

class SpreadsheetApplication : public ApplicationObject {
public:
    SpreadsheetApplication(OfficeEngine& engine, DefaultPrinter& printer);

    Value Get(const QString& name) override;

private:
    void CloseDocuments() override;

    std::shared_ptr<OpenWorkbooks> open_;
    std::shared_ptr<Workbooks> workbooks_;
};

}  // namespace orbelin::office
