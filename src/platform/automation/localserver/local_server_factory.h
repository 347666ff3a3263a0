#pragma once
// Automation objects on Linux: each created application object is its own server process,
// found through the registry and spoken to over pipes.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/automation/localserver/automation_registry.h"
#include "platform/automation/variant.h"

namespace orbelin::automation {

class RemoteObject;

class LocalServerFactory : public AutomationFactory {
public:
    explicit LocalServerFactory(AutomationRegistry registry);

    // Starts a new server process and returns its application object.
    Variant CreateObject(const std::u16string& progId) override;
    // The earliest created application object of that identifier that the program still holds
    // and whose server still runs.
    Variant GetActiveObject(const std::u16string& progId) override;

    const AutomationRegistry& registry() const { return registry_; }

private:
    using Instances = std::vector<std::weak_ptr<RemoteObject>>;
    Instances& InstancesOf(const QString& identifier);

    AutomationRegistry registry_;
    std::map<QString, Instances> instances_;  // by case-folded identifier
};

}  // namespace orbelin::automation
