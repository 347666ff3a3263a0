#pragma once
// An object of a COM automation server, called by member name through IDispatch.
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "platform/automation/com/com_ref.h"
#include "platform/automation/variant.h"

namespace orbelin::automation {

class ComDispatchObject : public DispatchObject {
public:
    explicit ComDispatchObject(ComRef<IDispatch> dispatch);

    // Gets and calls alike are method-or-property-get, as late-bound callers have always made
    // them: a server then answers a parameterised property and a method the same way.
    Variant Get(const std::u16string& name, const Arguments& args) override;
    void Put(const std::u16string& name, const Variant& value) override;
    Variant Call(const std::u16string& name, const Arguments& args) override;

    IDispatch* Dispatch() const { return dispatch_.Get(); }

private:
    DISPID IdOf(const std::u16string& name);
    Variant Invoke(const std::u16string& name, WORD flags, const Arguments& args);

    ComRef<IDispatch> dispatch_;
};

// An object reference over `dispatch` with a COM reference of its own; empty for a null pointer
// (what a server returns for "Nothing").
Variant WrapDispatch(IDispatch* dispatch);

}  // namespace orbelin::automation
