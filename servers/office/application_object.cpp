/*
 * Serves three remembered settings by name and leaves other names to the base class, whose
 * defaults throw MemberFailure. Quit closes the documents, then raises the flag that
 * quitRequested() reports.
 */
#include "application_object.h"

namespace orbelin::office {

Value ApplicationObject::Get(const QString& name)
{
    if (IsMember(name, QLatin1StringView("Visible")))
        return visible_;
    if (IsMember(name, QLatin1StringView("Caption")))
        return caption_;
    if (IsMember(name, QLatin1StringView("AutomationSecurity")))
        return automationSecurity_;
    return AutomationObject::Get(name);
}

void ApplicationObject::Put(const QString& name, const Value& value)
{
    if (IsMember(name, QLatin1StringView("Visible"))) {
        // BoolValue throws before the assignment, so a refused value leaves the old setting. The
        // number -1 is stored as true and read back as a bool.
        visible_ = BoolValue(value, name);
    } else if (IsMember(name, QLatin1StringView("Caption"))) {
        if (!std::holds_alternative<QString>(value))
            throw MemberFailure(QStringLiteral("%1 takes a text.").arg(name));
        caption_ = std::get<QString>(value);
    } else if (IsMember(name, QLatin1StringView("AutomationSecurity"))) {
        // Stricter than Visible: a bool is a separate alternative of Value and is refused here,
        // not turned into 0 or 1.
        if (!std::holds_alternative<int32_t>(value))
            throw MemberFailure(QStringLiteral("%1 takes a number.").arg(name));
        automationSecurity_ = std::get<int32_t>(value);
    } else {
        AutomationObject::Put(name, value);
    }
}

// Quit's optional arguments (Word's SaveChanges, OriginalFormat, RouteDocument) change nothing:
// no document is ever saved.
Value ApplicationObject::Call(const QString& name, const Arguments& args)
{
    if (!IsMember(name, QLatin1StringView("Quit")))
        return AutomationObject::Call(name, args);
    // If an override throws, the flag stays false. Released() calls CloseDocuments too, so an
    // override can run again after Quit.
    CloseDocuments();
    quitRequested_ = true;
    return EmptyValue{};
}

}  // namespace orbelin::office
