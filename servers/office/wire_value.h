#pragma once
// Values as the wire protocol writes them in JSON: null, true/false, 32-bit integers, strings,
// {"object": N}, {"missing": true} and {"empty": true}.
#include "automation_object.h"

#include <QJsonValue>

namespace orbelin::office {

class ObjectTable;

// Throws MemberFailure for a value of no known kind or a reference to an object the client
// does not hold.
Value FromWire(const QJsonValue& json, const ObjectTable& objects);
// Hands out a handle for an object that the client does not hold yet.
QJsonValue ToWire(const Value& value, ObjectTable& objects);

}  // namespace orbelin::office
