#include "platform/automation/variant.h"

#include <utility>

namespace orbelin::automation {
namespace {

// Named in the user's language like the sentence around them (Wording::translatedArguments).
const char* KindName(Variant::Kind kind)
{
    switch (kind) {
    case Variant::Kind::Empty:
        return ORBELIN_TRANSLATABLE("Error", "an empty value");
    case Variant::Kind::Null:
        return ORBELIN_TRANSLATABLE("Error", "a null value");
    case Variant::Kind::Bool:
        return ORBELIN_TRANSLATABLE("Error", "a boolean");
    case Variant::Kind::Int:
        return ORBELIN_TRANSLATABLE("Error", "an integer");
    case Variant::Kind::String:
        return ORBELIN_TRANSLATABLE("Error", "a string");
    case Variant::Kind::Object:
        return ORBELIN_TRANSLATABLE("Error", "an object reference");
    case Variant::Kind::Missing:
        return ORBELIN_TRANSLATABLE("Error", "a missing argument");
    }
    return ORBELIN_TRANSLATABLE("Error", "a value of an unknown kind");
}

[[noreturn]] void ThrowWrongKind(Variant::Kind wanted, Variant::Kind actual)
{
    throw AutomationError(ORBELIN_TRANSLATABLE("Error", "An automation value has the wrong type: %1 instead of %2."),
                          {KindName(actual), KindName(wanted)}, Wording{.translatedArguments = 0b11});
}

}  // namespace

// Only the flag differs from an ordinary string: kind() still says String and toString() works as
// usual.
Variant Variant::StringByRef(std::u16string s)
{
    Variant v(std::move(s));
    v.byRef_ = true;
    return v;
}

Variant::Kind Variant::kind() const
{
    // The numbers follow the order of the alternatives in value_, so reordering or inserting one
    // there means renumbering here.
    switch (value_.index()) {
    case 0:
        return Kind::Empty;
    case 1:
        return Kind::Null;
    case 2:
        return Kind::Bool;
    case 3:
        return Kind::Int;
    case 4:
        return Kind::String;
    // A null pointer refers to nothing; treating it as empty keeps object() from handing out a null reference.
    case 5:
        return std::get<5>(value_) ? Kind::Object : Kind::Empty;
    default:
        return Kind::Missing;
    }
}

bool Variant::toBool() const
{
    if (kind() != Kind::Bool)
        ThrowWrongKind(Kind::Bool, kind());
    return std::get<bool>(value_);
}

int32_t Variant::toInt() const
{
    if (kind() != Kind::Int)
        ThrowWrongKind(Kind::Int, kind());
    return std::get<int32_t>(value_);
}

const std::u16string& Variant::toString() const
{
    if (kind() != Kind::String)
        ThrowWrongKind(Kind::String, kind());
    return std::get<std::u16string>(value_);
}

const std::shared_ptr<DispatchObject>& Variant::objectPtr() const
{
    if (kind() != Kind::Object)
        ThrowWrongKind(Kind::Object, kind());
    return std::get<std::shared_ptr<DispatchObject>>(value_);
}

DispatchObject& Variant::object() const
{
    // The dereference is sound because objectPtr() throws for every kind but Object, and a null
    // pointer counts as Empty.
    return *objectPtr();
}

Variant Variant::Get(const std::u16string& name, const Arguments& args) const
{
    return object().Get(name, args);
}

void Variant::Put(const std::u16string& name, const Variant& value) const
{
    object().Put(name, value);
}

Variant Variant::Call(const std::u16string& name, const Arguments& args) const
{
    return object().Call(name, args);
}

Variant Variant::InLocale(CallLocale locale) const
{
    if (!isObject())
        return *this;
    std::shared_ptr<DispatchObject> other = object().WithLocale(locale);
    // A null result means the backend has no locales, and the present reference is used on.
    return other ? Variant(std::move(other)) : *this;
}

bool Variant::operator==(const Variant& other) const
{
    // The by-reference flag takes part, so two strings with the same text are unequal when only
    // one is by reference.
    if (kind() != other.kind() || byRef_ != other.byRef_)
        return false;
    // An empty value and a null pointer are different alternatives of value_, which the comparison
    // below would call unequal.
    if (kind() == Kind::Empty)
        return true;  // also a null object pointer
    // Object references compare by pointer, so two DispatchObjects standing for the same server
    // object are unequal.
    return value_ == other.value_;
}

}  // namespace orbelin::automation
