#include "platform/automation/server_components.h"

#include "platform/automation/office_identifiers.h"

#include <utility>

namespace orbelin::automation {

OleServer::OleServer(AutomationFactory& factory, std::u16string progId, ConnectKind kind, CallLocale locale)
    : factory_(factory), progId_(std::move(progId)), connectKind_(kind), locale_(locale)
{}

OleServer::~OleServer() = default;

void OleServer::Connect()
{
    if (connected())
        return;
    if (connectKind_ == ConnectKind::ckRunningOrNew) {
        try {
            server_ = factory_.GetActiveObject(progId_).InLocale(locale_);
        } catch (const AutomationError&) {
            // None running: starting one is what "running or new" means.
        }
        // After a throw server_ is still empty, as the assignment was never reached, so control
        // falls through to creating a new object.
        if (server_.isObject())
            return;
    }
    server_ = factory_.CreateObject(progId_).InLocale(locale_);
}

void OleServer::ConnectTo(const Variant& object)
{
    if (!object.isObject()) {
        // Left unbound, the next call would connect by the ConnectKind to some other object.
        Disconnect();
        throw AutomationError(
            ORBELIN_TRANSLATABLE("Error", "An office server component can only be bound to an automation object."), {});
    }
    server_ = object.InLocale(locale_);
}

void OleServer::Disconnect()
{
    server_.Clear();
}

// The reference returned is to the member itself: a later Disconnect() or ConnectTo() changes what
// it refers to.
const Variant& OleServer::Server()
{
    Connect();
    return server_;
}

TWordApplication::TWordApplication(AutomationFactory& factory, ConnectKind kind)
    : OleServer(factory, kWordApplicationId, kind)
{}

void TWordApplication::Quit(const Variant& saveChanges, const Variant& originalFormat, const Variant& routeDocument)
{
    // On an unconnected component this connects first, which may start a server. The reference is
    // kept afterwards, so connected() stays true until Disconnect().
    Server().Call(u"Quit", {saveChanges, originalFormat, routeDocument});
}

TWordDocument::TWordDocument(AutomationFactory& factory, ConnectKind kind) : OleServer(factory, kWordDocumentId, kind)
{}

TExcelApplication::TExcelApplication(AutomationFactory& factory, ConnectKind kind)
    : OleServer(factory, kExcelApplicationId, kind, CallLocale::Neutral)
{}

Variant TExcelApplication::Workbooks()
{
    return Server().Get(u"Workbooks");
}

Variant TExcelApplication::ActiveWorkbook()
{
    return Server().Get(u"ActiveWorkbook");
}

void TExcelApplication::Quit()
{
    Server().Call(u"Quit");
}

TExcelWorkbook::TExcelWorkbook(AutomationFactory& factory, ConnectKind kind)
    : OleServer(factory, kExcelWorkbookId, kind, CallLocale::Neutral)
{}

void TExcelWorkbook::PrintOut()
{
    // The parentheses matter: they build eight omitted arguments, where braces would build a list
    // of two, the integer 8 and one omitted argument.
    Server().Call(u"PrintOut", Arguments(8, Variant::Missing()));
}

void TExcelWorkbook::Save()
{
    Server().Call(u"Save");
}

void TExcelWorkbook::Close()
{
    Server().Call(u"Close", Arguments(3, Variant::Missing()));
}

}  // namespace orbelin::automation
