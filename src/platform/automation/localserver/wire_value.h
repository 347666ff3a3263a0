#pragma once
// Variants as the protocol writes them in JSON: null, true/false, integers, strings,
// {"object": N}, {"missing": true} and {"empty": true}.
#include "platform/automation/variant.h"

#include <QJsonValue>

#include <cstdint>
#include <functional>
#include <optional>

namespace orbelin::automation {

// The server's handle of an object, or nothing when the object belongs to no object of that server.
using HandleOf = std::function<std::optional<int32_t>(const DispatchObject&)>;
// The reference that the program holds for the server's object with that handle.
using ObjectFor = std::function<Variant(int32_t handle)>;

// Throws AutomationError for an object that the server does not know.
QJsonValue ToWire(const Variant& value, const HandleOf& handleOf);
// Nothing when the JSON is no value of the protocol.
std::optional<Variant> FromWire(const QJsonValue& json, const ObjectFor& objectFor);

}  // namespace orbelin::automation
