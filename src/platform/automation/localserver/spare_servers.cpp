#include "platform/automation/localserver/spare_servers.h"

#include "platform/automation/localserver/server_connection.h"

#include <utility>

namespace orbelin::automation {

SpareServers::~SpareServers()
{
    EndAll();
}

void SpareServers::Prepare(const QString& key, const std::u16string& progId, const ServerCommand& command,
                           const QString& documentType) noexcept
{
    try {
        const auto waiting = spares_.find(key);
        if (waiting != spares_.end() && waiting->second.connection->Running())
            return;
        spares_.erase(key);
        spares_.emplace(
            key, Spare{command, ServerConnection::Start(progId, command, ServerProcess::Role::Spare, documentType)});
    } catch (...) {
        // Without a spare the next creation starts its server itself, and reports what fails.
    }
}

std::shared_ptr<ServerConnection> SpareServers::Take(const QString& key, const ServerCommand& command)
{
    const auto waiting = spares_.find(key);
    if (waiting == spares_.end())
        return nullptr;
    Spare spare = std::move(waiting->second);
    spares_.erase(waiting);
    // The registry is read at every creation: an edit since the spare started applies.
    if (!spare.connection->Running())
        return nullptr;
    if (!spare.command.SameProcessAs(command)) {
        spare.connection->EndSpare();
        return nullptr;
    }
    return std::move(spare.connection);
}

bool SpareServers::EndAll() noexcept
{
    bool allExited = true;
    for (auto& [key, spare] : spares_)
        allExited = spare.connection->EndSpare() && allExited;
    spares_.clear();
    return allExited;
}

}  // namespace orbelin::automation
