#include "presentation_model.h"

#include "default_printer.h"
#include "office_document.h"
#include "office_engine.h"

#include <algorithm>
#include <utility>

namespace orbelin::office {

Presentation::Presentation(std::unique_ptr<OfficeDocument> document, DefaultPrinter& printer)
    : AutomationObject(QStringLiteral("Presentation")), document_(std::move(document)), printer_(printer)
{}

Presentation::~Presentation() = default;

// PrintOut prints every slide once, as LibreOffice prints a presentation: slides, not notes or
// handouts. Close's arguments would only matter to an editor: the private copy is never saved.
Value Presentation::Call(const QString& name, const Arguments& args)
{
    if (IsMember(name, QLatin1StringView("PrintOut"))) {
        RequireOmitted(args, name);
        Printed(printer_.PrintOneCopy(Document(name)));
    } else if (IsMember(name, QLatin1StringView("Close"))) {
        Document(name);
        Close();
    } else {
        return AutomationObject::Call(name, args);
    }
    return EmptyValue{};
}

void Presentation::Close()
{
    document_.reset();
}

OfficeDocument& Presentation::Document(const QString& member) const
{
    if (!document_)
        throw MemberFailure(QStringLiteral("%1: the presentation has been closed.").arg(member));
    return *document_;
}

Presentations::Presentations(OfficeEngine& engine, DefaultPrinter& printer)
    : AutomationObject(QStringLiteral("Presentations")), engine_(engine), printer_(printer)
{}

// Open's ReadOnly, Untitled and WithWindow change nothing: the presentation is a private copy
// that is never saved, and no window is shown here at all.
Value Presentations::Call(const QString& name, const Arguments& args)
{
    if (!IsMember(name, QLatin1StringView("Open")))
        return AutomationObject::Call(name, args);
    auto presentation = std::make_shared<Presentation>(
        engine_.Open(StringArgument(args, 0, name), DocumentFamily::Presentation), printer_);
    std::erase_if(opened_, [](const std::weak_ptr<Presentation>& open) { return open.expired(); });
    opened_.push_back(presentation);
    return presentation;
}

void Presentations::CloseAll()
{
    for (const std::weak_ptr<Presentation>& open : std::exchange(opened_, {}))
        if (const std::shared_ptr<Presentation> presentation = open.lock())
            presentation->Close();
}

PresentationApplication::PresentationApplication(OfficeEngine& engine, DefaultPrinter& printer)
    : presentations_(std::make_shared<Presentations>(engine, printer))
{}

Value PresentationApplication::Get(const QString& name)
{
    if (IsMember(name, QLatin1StringView("Presentations")))
        return presentations_;
    return ApplicationObject::Get(name);
}

void PresentationApplication::CloseDocuments()
{
    presentations_->CloseAll();
}

}  // namespace orbelin::office
