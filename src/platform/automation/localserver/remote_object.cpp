#include "platform/automation/localserver/remote_object.h"

#include "platform/automation/localserver/server_connection.h"

#include <utility>

namespace orbelin::automation {

RemoteObject::RemoteObject(std::shared_ptr<ServerConnection> connection, int32_t handle)
    : connection_(std::move(connection)), handle_(handle)
{}

RemoteObject::~RemoteObject()
{
    // The connection is still held while this body runs, and Release lets no exception out of the
    // destructor. If this was the last reference, the connection closes afterwards.
    if (handle_ != 0)
        connection_->Release(handle_);
}

Variant RemoteObject::Get(const std::u16string& name, const Arguments& args)
{
    return connection_->Request(ServerConnection::Op::Get, handle_, name, args);
}

void RemoteObject::Put(const std::u16string& name, const Variant& value)
{
    // The value travels as the single argument. The result is dropped, but a failed assignment
    // still throws from Request.
    connection_->Request(ServerConnection::Op::Put, handle_, name, {value});
}

Variant RemoteObject::Call(const std::u16string& name, const Arguments& args)
{
    return connection_->Request(ServerConnection::Op::Call, handle_, name, args);
}

bool RemoteObject::alive() const
{
    // Its process may have ended after its last reply (a server past its memory bound answers,
    // then ends): the next creation then gets a server of its own.
    return connection_->Running();
}

}  // namespace orbelin::automation
