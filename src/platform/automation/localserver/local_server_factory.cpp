#include "platform/automation/localserver/local_server_factory.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include "platform/automation/localserver/remote_object.h"
#include "platform/automation/localserver/server_connection.h"

namespace orbelin::automation {
namespace {

QString Quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

}  // namespace

LocalServerFactory::LocalServerFactory(AutomationRegistry registry) : registry_(std::move(registry)) {
    // A server that dies while we write to it must fail the call, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

Variant LocalServerFactory::CreateObject(const std::u16string& progId) {
    const QString identifier = QString::fromStdU16String(progId);
    const std::optional<ServerCommand> command = registry_.Lookup(identifier);
    if (!command)
        throw AutomationError(
            QStringLiteral("Automation server %1 is not registered.").arg(Quoted(identifier)).toStdString());
    std::shared_ptr<RemoteObject> application = ServerConnection::Start(progId, *command)->Object(0);
    InstancesOf(identifier).push_back(application);
    return Variant(std::static_pointer_cast<DispatchObject>(application));
}

Variant LocalServerFactory::GetActiveObject(const std::u16string& progId) {
    const QString identifier = QString::fromStdU16String(progId);
    for (const std::weak_ptr<RemoteObject>& instance : InstancesOf(identifier)) {
        std::shared_ptr<RemoteObject> application = instance.lock();
        if (application && application->alive())
            return Variant(std::static_pointer_cast<DispatchObject>(application));
    }
    throw AutomationError(
        QStringLiteral("No instance of automation server %1 is running.").arg(Quoted(identifier)).toStdString());
}

LocalServerFactory::Instances& LocalServerFactory::InstancesOf(const QString& identifier) {
    Instances& instances = instances_[identifier.trimmed().toCaseFolded()];
    std::erase_if(instances, [](const std::weak_ptr<RemoteObject>& instance) { return instance.expired(); });
    return instances;
}

}  // namespace orbelin::automation
