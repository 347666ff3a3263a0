#pragma once
// A late-bound automation value: what a member of an office suite's object takes and returns.
#include "model/errors.h"
#include "model/spooled_job.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace orbelin::automation {

class DispatchObject;
class Variant;

// The locale a late-bound call names. Excel reads numbers, dates and names in its arguments by
// the locale the call names, so its calls name the neutral locale (0) and mean the same on every
// system; other servers get the user's default. Backends without locales ignore it.
enum class CallLocale { UserDefault, Neutral };
using Arguments = std::vector<Variant>;

// Every failure of a late-bound call: the text says what failed (identifier not registered,
// server could not be started, the member failed with the server's own message, server gone).
class AutomationError : public orbelin::Error {
public:
    using orbelin::Error::Error;
};

struct NullValue {
    bool operator==(const NullValue&) const = default;
};
struct MissingValue {
    bool operator==(const MissingValue&) const = default;
};
struct EmptyValue {
    bool operator==(const EmptyValue&) const = default;
};

class Variant {
public:
    enum class Kind { Empty, Null, Bool, Int, String, Object, Missing };

    Variant() = default;
    Variant(bool b) : value_(b) {}
    Variant(int32_t i) : value_(i) {}
    Variant(std::u16string s) : value_(std::move(s)) {}
    Variant(const char16_t* s) : value_(std::u16string(s)) {}
    // A narrow literal would otherwise quietly become the boolean true.
    Variant(const char*) = delete;
    Variant(std::shared_ptr<DispatchObject> object) : value_(std::move(object)) {}

    static Variant Null() { return Variant(NullValue{}); }
    // The marker for an optional argument that is left out.
    static Variant Missing() { return Variant(MissingValue{}); }
    // A string passed by reference where the suite's member expects one (COM's VT_BYREF);
    // the local-server protocol sends it as a plain string.
    static Variant StringByRef(std::u16string s);

    Kind kind() const;
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isObject() const { return kind() == Kind::Object; }
    bool byRef() const { return byRef_; }

    bool toBool() const;
    int32_t toInt() const;
    const std::u16string& toString() const;
    // Throws AutomationError when the value is not an object reference.
    DispatchObject& object() const;
    const std::shared_ptr<DispatchObject>& objectPtr() const;

    // Late-bound calls on an object reference; throw AutomationError on any failure.
    Variant Get(const std::u16string& name, const Arguments& args = {}) const;
    void Put(const std::u16string& name, const Variant& value) const;
    Variant Call(const std::u16string& name, const Arguments& args = {}) const;

    // The same object reference, its calls (and those on every object reached through them) made
    // in `locale`. The value itself when it is no object or its backend has no locales.
    Variant InLocale(CallLocale locale) const;

    // Drops this reference (the object is released when no reference is left).
    void Clear()
    {
        value_ = EmptyValue{};
        byRef_ = false;
    }

    bool operator==(const Variant& other) const;

private:
    explicit Variant(NullValue n) : value_(n) {}
    explicit Variant(MissingValue m) : value_(m) {}

    std::variant<EmptyValue, NullValue, bool, int32_t, std::u16string, std::shared_ptr<DispatchObject>, MissingValue>
        value_;
    bool byRef_ = false;
};

// An object of an automation server, called by member name. Releasing the last reference
// releases the server's object.
class DispatchObject {
public:
    virtual ~DispatchObject() = default;
    virtual Variant Get(const std::u16string& name, const Arguments& args) = 0;
    virtual void Put(const std::u16string& name, const Variant& value) = 0;
    virtual Variant Call(const std::u16string& name, const Arguments& args) = 0;
    // Another reference to the same server object, called in `locale`; null when this backend
    // has no locales.
    virtual std::shared_ptr<DispatchObject> WithLocale(CallLocale) { return nullptr; }
};

// Creates automation objects. Identifiers compare without regard to case.
class AutomationFactory {
public:
    virtual ~AutomationFactory() = default;
    // A new application object; throws AutomationError when the identifier is not registered
    // or its server cannot be started.
    virtual Variant CreateObject(const std::u16string& progId) = 0;
    // The running application object of that identifier; throws AutomationError when none runs.
    virtual Variant GetActiveObject(const std::u16string& progId) = 0;
    // What calls that succeeded since the last take had the user told, worded for the user (a
    // document printed without its pictures from the network), oldest first. None by default:
    // COM servers tell nothing beside their results.
    virtual std::vector<std::u16string> TakeNotices() { return {}; }
    // The spooler's jobs that calls which succeeded since the last take said they handed over
    // (an office document's printout), oldest first. None by default: COM servers do not say.
    virtual std::vector<model::SpooledJob> TakeSpooledJobs() { return {}; }
};

// The late-binding entry point that the windows use.
Variant CreateOleObject(AutomationFactory& factory, const std::u16string& progId);

}  // namespace orbelin::automation
