/*
 * Translates between the JSON values of the wire protocol and the Value variant that calls take
 * and return. Objects cross as numbers: ToWire has the ObjectTable hand out a handle, and FromWire
 * looks a handle up in the table again. Missing and empty, for which JSON has no kind, travel as
 * one-key marker objects. Input that fits none of these ends in a MemberFailure.
 */
#include "wire_value.h"

#include "object_table.h"
#include "platform/automation/localserver/wire_keys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace orbelin::office {

namespace wire = automation::wire;
namespace {

QJsonObject Marker(QLatin1StringView key)
{
    return QJsonObject{{key, true}};
}

// The marker must be the sole key and hold true: {"missing": 1} is no marker and ends in Invalid.
bool IsMarker(const QJsonObject& object, QLatin1StringView key)
{
    return object.size() == 1 && object.value(key) == QJsonValue(true);
}

[[noreturn]] void Invalid(const QJsonValue& json)
{
    // QJsonDocument takes an array or object at its top, hence the array around the value: 1.5 is
    // shown as [1.5].
    throw MemberFailure(QStringLiteral("The office server got a value of no known kind (%1).")
                            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact))));
}

}  // namespace

Value FromWire(const QJsonValue& json, const ObjectTable& objects)
{
    switch (json.type()) {
    case QJsonValue::Null:
        return NullValue{};
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Double: {
        const double number = json.toDouble();
        // Checked before the cast, which is undefined for a double outside the target's range. 3.0
        // becomes 3, while 1.5 and 2147483648 are refused.
        const bool inRange =
            number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
        if (!inRange || number != std::trunc(number))
            Invalid(json);
        return static_cast<int32_t>(number);
    }
    case QJsonValue::Object: {
        const QJsonObject object = json.toObject();
        if (IsMarker(object, wire::kMissing))
            return MissingValue{};
        if (IsMarker(object, wire::kEmpty))
            return EmptyValue{};
        const QJsonValue handle = object.value(wire::kObjectReference);
        if (object.size() == 1 && handle.isDouble()) {
            // A number that is not a whole int, such as 1.5, is looked up as -1.
            if (std::shared_ptr<AutomationObject> found = objects.Find(handle.toInt(-1)))
                return found;
            throw MemberFailure(QStringLiteral("There is no object %1 on this office server.").arg(handle.toInt(-1)));
        }
        Invalid(json);
    }
    // Arrays and undefined values come here. Invalid does not return, so no value is needed after
    // the switch.
    default:
        Invalid(json);
    }
}

QJsonValue ToWire(const Value& value, ObjectTable& objects)
{
    struct Encode {
        ObjectTable& objects;
        QJsonValue operator()(EmptyValue) const { return Marker(wire::kEmpty); }
        QJsonValue operator()(NullValue) const { return QJsonValue(QJsonValue::Null); }
        QJsonValue operator()(MissingValue) const { return Marker(wire::kMissing); }
        QJsonValue operator()(bool flag) const { return flag; }
        QJsonValue operator()(int32_t number) const { return qint64{number}; }
        QJsonValue operator()(const QString& text) const { return text; }
        QJsonValue operator()(const std::shared_ptr<AutomationObject>& object) const
        {
            return QJsonObject{{wire::kObjectReference, qint64{objects.HandOut(object)}}};
        }
    };
    return std::visit(Encode{objects}, value);
}

}  // namespace orbelin::office
