/*
 * Converts argument and result values between Variant and JSON. Kinds that JSON lacks travel as
 * one-key marker objects, and object references as integer handles that the caller's callbacks
 * translate, so nothing here knows a connection. An argument that cannot be sent throws, while a
 * received value that cannot be read returns nothing and leaves the verdict to the caller.
 */
#include "platform/automation/localserver/wire_value.h"

#include "platform/automation/localserver/wire_keys.h"

#include <QJsonObject>
#include <QString>

#include <limits>

namespace orbelin::automation {
namespace {

std::optional<int32_t> ToInt32(const QJsonValue& json)
{
    if (!json.isDouble())
        return std::nullopt;
    // The fallback lies outside the int32_t range, so it cannot hide a usable value: 3.0 gives 3,
    // while 3.5 gives the fallback and is refused.
    const qint64 none = std::numeric_limits<qint64>::min();
    const qint64 integer = json.toInteger(none);
    if (integer == none || integer < std::numeric_limits<int32_t>::min() ||
        integer > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(integer);
}

// A marker object holds exactly its one key set to true.
bool IsMarker(const QJsonObject& object, QLatin1StringView key)
{
    // The size check matters: {"empty": true, "object": 3} has two keys and is no marker.
    return object.size() == 1 && object.value(key) == QJsonValue(true);
}

}  // namespace

QJsonValue ToWire(const Variant& value, const HandleOf& handleOf)
{
    switch (value.kind()) {
    case Variant::Kind::Empty:
        return QJsonObject{{wire::kEmpty, true}};
    case Variant::Kind::Null:
        return QJsonValue(QJsonValue::Null);
    case Variant::Kind::Bool:
        return value.toBool();
    case Variant::Kind::Int:
        return qint64{value.toInt()};
    // A by-reference string travels as a plain string: the server cannot write back into it.
    case Variant::Kind::String:
        return QString::fromStdU16String(value.toString());
    case Variant::Kind::Missing:
        return QJsonObject{{wire::kMissing, true}};
    case Variant::Kind::Object:
        break;
    }
    // Handle 0 is the application, so a missing handle is told by the optional, not by the number.
    const std::optional<int32_t> handle = handleOf(value.object());
    if (!handle)
        throw AutomationError(
            ORBELIN_TRANSLATABLE("Error", "An automation object can only be passed to the server that it belongs to."),
            {});
    return QJsonObject{{wire::kObjectReference, qint64{*handle}}};
}

std::optional<Variant> FromWire(const QJsonValue& json, const ObjectFor& objectFor)
{
    switch (json.type()) {
    case QJsonValue::Null:
        return Variant::Null();
    case QJsonValue::Bool:
        return Variant(json.toBool());
    case QJsonValue::String:
        return Variant(json.toString().toStdU16String());
    case QJsonValue::Double: {
        const std::optional<int32_t> integer = ToInt32(json);
        if (!integer)
            return std::nullopt;
        return Variant(*integer);
    }
    case QJsonValue::Object: {
        const QJsonObject object = json.toObject();
        if (IsMarker(object, wire::kEmpty))
            return Variant();
        if (IsMarker(object, wire::kMissing))
            return Variant::Missing();
        const std::optional<int32_t> handle = ToInt32(object.value(wire::kObjectReference));
        // {"object": 3} goes on to objectFor(3); {"object": -1}, {"object": 2.5} and an object
        // with a second key are refused.
        if (object.size() != 1 || !handle || *handle < 0)
            return std::nullopt;
        return objectFor(*handle);
    }
    // Arrays and undefined values end here; ToWire() produces neither.
    default:
        return std::nullopt;
    }
}

}  // namespace orbelin::automation
