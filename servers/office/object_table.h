#pragma once
// The objects that the client holds, by handle. The application object has handle 0 and is
// held until the connection ends; any other object keeps its handle while the client holds it.
#include "automation_object.h"

#include <cstdint>
#include <map>
#include <memory>

namespace orbelin::office {

class ObjectTable {
public:
    explicit ObjectTable(std::shared_ptr<AutomationObject> application);
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    // Null when the client holds no object of that handle.
    std::shared_ptr<AutomationObject> Find(int32_t handle) const;
    // The object's handle, handing it to the client when it does not hold it yet.
    int32_t HandOut(const std::shared_ptr<AutomationObject>& object);
    // False for handle 0 and for a handle the client does not hold.
    bool Release(int32_t handle);
    // Lets go of every object, the application last.
    void Clear();

private:
    std::map<int32_t, std::shared_ptr<AutomationObject>> held_;
    std::map<const AutomationObject*, int32_t> handles_;
    int32_t nextHandle_ = 1;
};

}  // namespace orbelin::office
