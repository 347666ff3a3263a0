#include "spreadsheet_model.h"

#include "default_printer.h"
#include "office_document.h"
#include "office_engine.h"

#include <algorithm>

namespace orbelin::office {

OpenWorkbooks::OpenWorkbooks(OfficeEngine& engine, DefaultPrinter& printer) : engine_(engine), printer_(printer) {}

OpenWorkbooks::~OpenWorkbooks() = default;

std::shared_ptr<Workbook> OpenWorkbooks::Open(const QString& path)
{
    auto workbook =
        std::make_shared<Workbook>(engine_.Open(path, DocumentFamily::Spreadsheet), weak_from_this(), printer_);
    workbooks_.push_back(workbook);
    CloseUnreachable();
    return workbook;
}

std::shared_ptr<Workbook> OpenWorkbooks::Active() const
{
    return workbooks_.empty() ? nullptr : workbooks_.back();
}

void OpenWorkbooks::Forget(const Workbook& workbook)
{
    std::erase_if(workbooks_, [&](const std::shared_ptr<Workbook>& open) { return open.get() == &workbook; });
}

void OpenWorkbooks::CloseUnreachable()
{
    if (workbooks_.empty())
        return;
    // The list may be the last owner: a workbook dropped here closes.
    const Workbook* active = workbooks_.back().get();
    std::erase_if(workbooks_,
                  [&](const std::shared_ptr<Workbook>& open) { return open.get() != active && !open->heldByClient(); });
}

void OpenWorkbooks::CloseAll()
{
    std::vector<std::shared_ptr<Workbook>> closing;
    closing.swap(workbooks_);
}

Workbook::Workbook(std::unique_ptr<OfficeDocument> document, std::weak_ptr<OpenWorkbooks> owner,
                   DefaultPrinter& printer)
    : AutomationObject(QStringLiteral("Workbook")),
      document_(std::move(document)),
      owner_(std::move(owner)),
      printer_(printer)
{}

Workbook::~Workbook() = default;

// PrintOut prints one copy whatever is asked; Save writes nothing, because saving through
// another suite would rewrite the user's file in that suite's dialect and can lose content;
// Close's SaveChanges, Filename and RouteWorkbook change nothing for the same reason.
Value Workbook::Call(const QString& name, const Arguments& args)
{
    if (IsMember(name, QLatin1StringView("PrintOut"))) {
        RequireOmitted(args, name);
        Printed(printer_.PrintOneCopy(Document(name)));
    } else if (IsMember(name, QLatin1StringView("Save"))) {
        Document(name);
    } else if (IsMember(name, QLatin1StringView("Close"))) {
        Document(name);
        document_.reset();
        if (const std::shared_ptr<OpenWorkbooks> owner = owner_.lock())
            owner->Forget(*this);
    } else {
        return AutomationObject::Call(name, args);
    }
    return EmptyValue{};
}

void Workbook::Released()
{
    if (const std::shared_ptr<OpenWorkbooks> owner = owner_.lock())
        owner->CloseUnreachable();
}

OfficeDocument& Workbook::Document(const QString& member) const
{
    if (!document_)
        throw MemberFailure(QStringLiteral("%1: the workbook has been closed.").arg(member));
    return *document_;
}

Workbooks::Workbooks(std::shared_ptr<OpenWorkbooks> open)
    : AutomationObject(QStringLiteral("Workbooks")), open_(std::move(open))
{}

// Open's further arguments (Excel's UpdateLinks to CorruptLoad) only matter to an editor: the
// workbook is a private copy that is never saved.
Value Workbooks::Call(const QString& name, const Arguments& args)
{
    if (!IsMember(name, QLatin1StringView("Open")))
        return AutomationObject::Call(name, args);
    return open_->Open(StringArgument(args, 0, name));
}

SpreadsheetApplication::SpreadsheetApplication(OfficeEngine& engine, DefaultPrinter& printer)
    : open_(std::make_shared<OpenWorkbooks>(engine, printer)), workbooks_(std::make_shared<Workbooks>(open_))
{}

Value SpreadsheetApplication::Get(const QString& name)
{
    if (IsMember(name, QLatin1StringView("Workbooks")))
        return workbooks_;
    if (IsMember(name, QLatin1StringView("ActiveWorkbook"))) {
        // As in Excel: nothing, when no workbook is open.
        if (std::shared_ptr<Workbook> active = open_->Active())
            return active;
        return NullValue{};
    }
    return ApplicationObject::Get(name);
}

void SpreadsheetApplication::CloseDocuments()
{
    open_->CloseAll();
}

}  // namespace orbelin::office
