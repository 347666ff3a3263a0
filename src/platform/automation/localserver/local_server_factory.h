#pragma once
// Automation objects on Linux: each created application object is its own server process,
// found through the registry and spoken to over pipes. An identifier marked "[spare]" in the
// registry gets its next server started while the current one prints, and before a batch's
// first document when asked (see SpareServers).
#include "platform/automation/localserver/automation_registry.h"
#include "platform/automation/localserver/spare_servers.h"
#include "platform/automation/variant.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orbelin::automation {

class RemoteObject;

class LocalServerFactory : public AutomationFactory {
public:
    explicit LocalServerFactory(AutomationRegistry registry);

    // Starts a new server process, or takes the spare that waits for the identifier, and
    // returns its application object.
    Variant CreateObject(const std::u16string& progId) override;
    // The earliest created application object of that identifier that the program still holds
    // and whose server still runs.
    Variant GetActiveObject(const std::u16string& progId) override;

    // The notices of the replies of every server this factory created.
    std::vector<std::u16string> TakeNotices() override { return std::exchange(*notices_, {}); }
    // The jobs that the replies of every server this factory created said were spooled.
    std::vector<model::SpooledJob> TakeSpooledJobs() override { return std::exchange(*spooled_, {}); }

    const AutomationRegistry& registry() const { return registry_; }

    // Starts now the server that the next creation of the identifier takes, so that it loads its
    // office suite meanwhile, warmed up on an empty document of `documentType` (a file name
    // extension): for an identifier marked "[spare]", or, when `servesWholeBatch`, for any
    // registered one (a spreadsheet application serves all of a batch, so the mark, which asks
    // for a server after each print, is not its to carry). Nothing when one waits already, or
    // when it cannot be started: the creation then starts its server itself.
    void StartSpare(const std::u16string& progId, const QString& documentType, bool servesWholeBatch) noexcept;
    // Ends the spare servers that wait; later prints start new ones.
    void EndSpares() noexcept { spares_->EndAll(); }
    bool SpareWaiting(const std::u16string& progId) const { return spares_->Waiting(Key(progId)); }

private:
    using Instances = std::vector<std::weak_ptr<RemoteObject>>;
    static QString Key(const std::u16string& progId);
    Instances& InstancesOf(const QString& key);

    AutomationRegistry registry_;
    std::map<QString, Instances> instances_;  // by Key()
    // Shared with the connections, which outlive the factory in some programs' teardown.
    std::shared_ptr<SpareServers> spares_ = std::make_shared<SpareServers>();
    // Shared with the connections for the same reason.
    std::shared_ptr<std::vector<std::u16string>> notices_ = std::make_shared<std::vector<std::u16string>>();
    std::shared_ptr<std::vector<model::SpooledJob>> spooled_ = std::make_shared<std::vector<model::SpooledJob>>();
};

}  // namespace orbelin::automation
