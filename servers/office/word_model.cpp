/*
 * Answers the calls by which a client opens and prints a text document. The application object
 * gives out one Documents collection, whose Open loads a file through the engine and returns a
 * document that prints itself through the printer. Engine and printer are held by reference, so
 * they must outlive these objects.
 */
#include "word_model.h"

#include "default_printer.h"
#include "office_document.h"
#include "office_engine.h"

namespace orbelin::office {

WordDocument::WordDocument(std::unique_ptr<OfficeDocument> document, DefaultPrinter& printer)
    : AutomationObject(QStringLiteral("Document")), document_(std::move(document)), printer_(printer)
{}

// Defined here, where OfficeDocument is complete: the unique_ptr must delete it, and the header
// only declares the type.
WordDocument::~WordDocument() = default;

Value WordDocument::Call(const QString& name, const Arguments& args)
{
    if (!IsMember(name, QLatin1StringView("PrintOut")))
        return AutomationObject::Call(name, args);
    // Checked before printing, since a printed copy cannot be taken back.
    RequireOmitted(args, name);
    Printed(printer_.PrintOneCopy(*document_));
    return EmptyValue{};
}

WordDocuments::WordDocuments(OfficeEngine& engine, DefaultPrinter& printer)
    : AutomationObject(QStringLiteral("Documents")), engine_(engine), printer_(printer)
{}

// Open's further arguments (ConfirmConversions, ReadOnly, ...) only matter to an editor: the
// document is a private copy that is never saved.
Value WordDocuments::Call(const QString& name, const Arguments& args)
{
    if (!IsMember(name, QLatin1StringView("Open")))
        return AutomationObject::Call(name, args);
    return std::make_shared<WordDocument>(engine_.Open(StringArgument(args, 0, name), DocumentFamily::WordProcessing),
                                          printer_);
}

WordApplication::WordApplication(OfficeEngine& engine, DefaultPrinter& printer)
    : documents_(std::make_shared<WordDocuments>(engine, printer))
{}

Value WordApplication::Get(const QString& name)
{
    if (IsMember(name, QLatin1StringView("Documents")))
        return documents_;
    return ApplicationObject::Get(name);
}

}  // namespace orbelin::office
