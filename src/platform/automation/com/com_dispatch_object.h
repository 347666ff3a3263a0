#pragma once
// An object of a COM automation server, called by member name through IDispatch.
#include "platform/automation/com/com_ref.h"
#include "platform/automation/variant.h"

#include <windows.h>

#include <oaidl.h>

#include <memory>
#include <string>

namespace orbelin::automation {

class ComDispatchObject : public DispatchObject {
public:
    // Every call names `locale` to GetIDsOfNames and Invoke, and objects it returns keep it.
    explicit ComDispatchObject(ComRef<IDispatch> dispatch, LCID locale = LOCALE_USER_DEFAULT);

    // Gets and calls alike are method-or-property-get, as late-bound callers have always made
    // them: a server then answers a parameterised property and a method the same way.
    Variant Get(const std::u16string& name, const Arguments& args) override;
    void Put(const std::u16string& name, const Variant& value) override;
    Variant Call(const std::u16string& name, const Arguments& args) override;
    std::shared_ptr<DispatchObject> WithLocale(CallLocale locale) override;

    IDispatch* Dispatch() const { return dispatch_.Get(); }
    LCID Locale() const { return locale_; }

private:
    DISPID IdOf(const std::u16string& name);
    Variant Invoke(const std::u16string& name, WORD flags, const Arguments& args);

    ComRef<IDispatch> dispatch_;
    LCID locale_;
};

// An object reference over `dispatch` with a COM reference of its own, called in `locale`; empty
// for a null pointer (what a server returns for "Nothing").
Variant WrapDispatch(IDispatch* dispatch, LCID locale = LOCALE_USER_DEFAULT);

// The LCID that a CallLocale names: 0 for the neutral locale.
LCID ComLocale(CallLocale locale);

}  // namespace orbelin::automation
