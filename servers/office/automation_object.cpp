/*
 * Gives every automation object its fallback behaviour: a member that no subclass has handled ends
 * in a MemberFailure naming the type and the member. The free functions check names, arguments and
 * values for the subclasses and throw the same exception.
 */
#include "automation_object.h"

namespace orbelin::office {

bool IsMember(const QString& requested, QLatin1StringView member)
{
    return requested.compare(member, Qt::CaseInsensitive) == 0;
}

Value AutomationObject::Get(const QString& name)
{
    NoSuchProperty(name);
}

void AutomationObject::Put(const QString& name, const Value&)
{
    NoSuchProperty(name);
}

Value AutomationObject::Call(const QString& name, const Arguments&)
{
    NoSuchMethod(name);
}

void AutomationObject::SetHeldByClient(bool held)
{
    // Only the step from held to not held counts, so clearing the flag twice runs Released() once.
    // The flag is stored first, so an override already sees heldByClient() as false.
    const bool released = heldByClient_ && !held;
    heldByClient_ = held;
    if (released)
        Released();
}

void AutomationObject::NoSuchProperty(const QString& name) const
{
    // One arg call fills both places, so a "%1" inside the requested name is not replaced in turn.
    throw MemberFailure(QStringLiteral("%1 has no property \"%2\" on this office server.").arg(typeName_, name));
}

void AutomationObject::NoSuchMethod(const QString& name) const
{
    throw MemberFailure(QStringLiteral("%1 has no method \"%2\" on this office server.").arg(typeName_, name));
}

QString StringArgument(const Arguments& args, std::size_t index, const QString& member)
{
    // The bounds test must come first, as args[index] is undefined past the end. Index 0 is
    // reported as argument 1.
    if (index >= args.size() || !std::holds_alternative<QString>(args[index]))
        throw MemberFailure(QStringLiteral("%1 needs a text as argument %2.").arg(member).arg(index + 1));
    return std::get<QString>(args[index]);
}

void RequireOmitted(const Arguments& args, const QString& member)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Empty and null values count as given and throw; an empty list passes.
        if (!std::holds_alternative<MissingValue>(args[i]))
            throw MemberFailure(
                QStringLiteral("%1 prints one copy with the default settings only: leave argument %2 out.")
                    .arg(member)
                    .arg(i + 1));
    }
}

bool BoolValue(const Value& value, const QString& member)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag;
    // Any number but 0 is true, including COM's -1. A text such as "true" matches neither type and
    // throws.
    if (const int32_t* number = std::get_if<int32_t>(&value))
        return *number != 0;
    throw MemberFailure(QStringLiteral("%1 takes true or false.").arg(member));
}

}  // namespace orbelin::office
