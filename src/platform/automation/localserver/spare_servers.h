#pragma once
// Servers started ahead of their creation. A document job of a batch creates an application,
// prints and quits it; the next creation of that identifier takes the server that was started
// while the last one printed, or as the batch was listed, with its office suite already loaded.
// At most one waits per identifier; none holds a document; all end when the program lets go of
// the pool.
#include "platform/automation/localserver/automation_registry.h"

#include <QString>

#include <map>
#include <memory>
#include <string>

namespace orbelin::automation {

class ServerConnection;

class SpareServers {
public:
    SpareServers() = default;
    // Ends every waiting spare.
    ~SpareServers();
    SpareServers(const SpareServers&) = delete;
    SpareServers& operator=(const SpareServers&) = delete;

    // Starts a spare of the identifier by the command unless one is waiting, told that its first
    // document is of `documentType` when that is not empty; a spare that cannot be started is
    // simply not there.
    void Prepare(const QString& key, const std::u16string& progId, const ServerCommand& command,
                 const QString& documentType = {}) noexcept;
    // The waiting spare of the identifier when it still runs and was started by the same
    // command; otherwise nothing, and a spare that is of no use any more is ended.
    std::shared_ptr<ServerConnection> Take(const QString& key, const ServerCommand& command);
    // Ends every waiting spare at once, also one whose office suite still starts, and returns
    // whether each exited by itself (none had to be killed).
    bool EndAll() noexcept;

    bool Waiting(const QString& key) const { return spares_.contains(key); }

private:
    struct Spare {
        ServerCommand command;
        std::shared_ptr<ServerConnection> connection;
    };
    std::map<QString, Spare> spares_;  // by case-folded identifier
};

}  // namespace orbelin::automation
