#pragma once
// The office server components that the main window owns: thin wrappers over late-bound
// references that connect the way their ConnectKind says.
#include "platform/automation/variant.h"

#include <string>

namespace orbelin::automation {

enum class ConnectKind {
    ckRunningOrNew,  // attach to a running instance of the identifier, else start one
    ckNewInstance,   // always start a new instance
};

class OleServer {
public:
    OleServer(AutomationFactory& factory, std::u16string progId, ConnectKind kind,
              CallLocale locale = CallLocale::UserDefault);
    virtual ~OleServer();
    OleServer(const OleServer&) = delete;
    OleServer& operator=(const OleServer&) = delete;

    ConnectKind connectKind() const { return connectKind_; }
    void setConnectKind(ConnectKind kind) { connectKind_ = kind; }
    bool connected() const { return !server_.isEmpty(); }

    // Connects by the ConnectKind when not connected; does nothing when connected.
    void Connect();
    // Binds to an object the program already holds (dropping the previous one); the component's
    // calls on it are made in the component's locale.
    void ConnectTo(const Variant& object);
    // Drops the reference without telling the application to quit.
    void Disconnect();
    // The connected object itself, for members the component does not wrap; connects first.
    const Variant& DefaultInterface() { return Server(); }

protected:
    // The connected object; a call on an unconnected component connects it first.
    const Variant& Server();

private:
    AutomationFactory& factory_;
    std::u16string progId_;
    ConnectKind connectKind_;
    CallLocale locale_;
    Variant server_;
};

class TWordApplication : public OleServer {
public:
    explicit TWordApplication(AutomationFactory& factory, ConnectKind kind = ConnectKind::ckRunningOrNew);
    // Quit(SaveChanges, OriginalFormat, RouteDocument), each omitted unless given.
    void Quit(const Variant& saveChanges = Variant::Missing(), const Variant& originalFormat = Variant::Missing(),
              const Variant& routeDocument = Variant::Missing());
};

class TWordDocument : public OleServer {
public:
    explicit TWordDocument(AutomationFactory& factory, ConnectKind kind = ConnectKind::ckNewInstance);
};

// Excel's components call in the neutral locale, and so does every object reached through them
// (Workbooks, then Open).
class TExcelApplication : public OleServer {
public:
    explicit TExcelApplication(AutomationFactory& factory, ConnectKind kind = ConnectKind::ckNewInstance);
    Variant Workbooks();
    Variant ActiveWorkbook();
    void Quit();
};

class TExcelWorkbook : public OleServer {
public:
    explicit TExcelWorkbook(AutomationFactory& factory, ConnectKind kind = ConnectKind::ckRunningOrNew);
    // From, To, Copies, Preview, ActivePrinter, PrintToFile, Collate, PrToFileName: all omitted.
    void PrintOut();
    void Save();
    // SaveChanges, Filename, RouteWorkbook: all omitted.
    void Close();
};

}  // namespace orbelin::automation
