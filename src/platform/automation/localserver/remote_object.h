#pragma once
// An object of a local automation server, known to it by a handle.
#include "platform/automation/variant.h"

#include <cstdint>
#include <memory>

namespace orbelin::automation {

class ServerConnection;

class RemoteObject : public DispatchObject {
public:
    RemoteObject(std::shared_ptr<ServerConnection> connection, int32_t handle);
    // Releases the server's object; the application object (handle 0) lives until the
    // connection closes.
    ~RemoteObject() override;
    RemoteObject(const RemoteObject&) = delete;
    RemoteObject& operator=(const RemoteObject&) = delete;

    Variant Get(const std::u16string& name, const Arguments& args) override;
    void Put(const std::u16string& name, const Variant& value) override;
    Variant Call(const std::u16string& name, const Arguments& args) override;

    int32_t handle() const { return handle_; }
    bool BelongsTo(const ServerConnection& connection) const { return connection_.get() == &connection; }
    // False once its server has quit, exited or broken the protocol.
    bool alive() const;

private:
    std::shared_ptr<ServerConnection> connection_;
    int32_t handle_;
};

}  // namespace orbelin::automation
