#pragma once
// The protocol spoken with one server process: numbered requests, one reply each, in order.
// A connection lives as long as some object reference of its server does.
#include "platform/automation/localserver/automation_registry.h"
#include "platform/automation/localserver/server_process.h"
#include "platform/automation/variant.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orbelin::automation {

class RemoteObject;

class ServerConnection : public std::enable_shared_from_this<ServerConnection> {
public:
    enum class Op { Get, Put, Call };

    // Starts the server (see ServerProcess::Start); throws AutomationError when it cannot be started.
    static std::shared_ptr<ServerConnection> Start(const std::u16string& progId, const ServerCommand& command,
                                                   ServerProcess::Role role = ServerProcess::Role::Created,
                                                   const QString& spareDocument = {});
    // Closes the server's stdin and waits for it to exit (killing it after a few seconds).
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // The one reference the program holds for the server's object; handle 0 is the application.
    std::shared_ptr<RemoteObject> Object(int32_t handle);

    // Throws AutomationError with the server's text when the member fails, and "gone" when
    // the server broke the protocol, exited or has quit.
    Variant Request(Op op, int32_t handle, const std::u16string& name, const Arguments& args);
    // Tells the server that the program holds the object no more; quietly does nothing once the
    // server is gone.
    void Release(int32_t handle) noexcept;

    // False once the server has quit, exited or broken the protocol.
    bool alive() const { return GoneReason().isEmpty(); }
    // Alive, and its process still runs: what a spare that nobody has spoken to yet must be.
    bool Running() { return alive() && process_->Running(); }

    // Ends a spare that was sent no request (ServerProcess::EndSpare); whether it exited by itself.
    bool EndSpare() noexcept { return process_->EndSpare(); }

    // Called once, after the first call of a member "PrintOut" (in any case) that succeeded.
    void OnFirstPrint(std::function<void()> printed) { onFirstPrint_ = std::move(printed); }
    // Called with the program's wording of each notice that a successful reply carries.
    void OnNotice(std::function<void(const QString&)> notice) { onNotice_ = std::move(notice); }
    // Called with the print system's jobs that a successful reply says its member handed over.
    void OnSpooled(std::function<void(std::vector<model::SpooledJob>)> spooled) { onSpooled_ = std::move(spooled); }
    // The identifier that messages name: a spare takes the spelling of the creation it serves.
    void SetIdentifier(std::u16string progId) { progId_ = std::move(progId); }

private:
    ServerConnection(std::u16string progId, std::unique_ptr<ServerProcess> process);

    QJsonObject Exchange(QJsonObject request);
    [[noreturn]] void Fail(const QString& reason);
    // Empty while the server is alive; a server that flooded us between requests is gone too.
    QString GoneReason() const { return goneReason_.isEmpty() ? process_->Overflow() : goneReason_; }
    AutomationError Gone() const;

    std::u16string progId_;
    std::unique_ptr<ServerProcess> process_;
    qint64 nextId_ = 1;
    QString goneReason_;
    std::map<int32_t, std::weak_ptr<RemoteObject>> objects_;
    std::function<void()> onFirstPrint_;
    std::function<void(const QString&)> onNotice_;
    std::function<void(std::vector<model::SpooledJob>)> onSpooled_;
};

}  // namespace orbelin::automation
