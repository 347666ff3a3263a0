/*
 * Maps the client's integer handles to live objects through two maps, one for each direction,
 * which must change together. The application holds handle 0 from construction until Clear; other
 * objects get rising numbers that are not reused.
 */
#include "object_table.h"

#include <utility>

namespace orbelin::office {

ObjectTable::ObjectTable(std::shared_ptr<AutomationObject> application)
{
    application->SetHeldByClient(true);
    handles_[application.get()] = 0;
    held_[0] = std::move(application);
}

ObjectTable::~ObjectTable()
{
    Clear();
}

std::shared_ptr<AutomationObject> ObjectTable::Find(int32_t handle) const
{
    const auto found = held_.find(handle);
    return found == held_.end() ? nullptr : found->second;
}

int32_t ObjectTable::HandOut(const std::shared_ptr<AutomationObject>& object)
{
    // An object handed out twice keeps its first handle, so one Release ends the client's hold
    // however often it was returned.
    if (const auto known = handles_.find(object.get()); known != handles_.end())
        return known->second;
    const int32_t handle = nextHandle_++;
    handles_[object.get()] = handle;
    held_[handle] = object;
    object->SetHeldByClient(true);
    return handle;
}

bool ObjectTable::Release(int32_t handle)
{
    const auto found = held_.find(handle);
    if (handle == 0 || found == held_.end())
        return false;
    // Dropped from the table first: what the object does on release may end its life.
    std::shared_ptr<AutomationObject> object = std::move(found->second);
    held_.erase(found);
    // A later object at the same address would otherwise be given this dead handle.
    handles_.erase(object.get());
    object->SetHeldByClient(false);
    return true;
}

void ObjectTable::Clear()
{
    // Documents close while the application that opened them still exists.
    while (held_.size() > 1)
        Release(held_.rbegin()->first);
    // Absent on a second Clear, such as the destructor's after an explicit one.
    if (const auto application = held_.find(0); application != held_.end()) {
        std::shared_ptr<AutomationObject> object = std::move(application->second);
        held_.clear();
        handles_.clear();
        object->SetHeldByClient(false);
    }
}

}  // namespace orbelin::office
