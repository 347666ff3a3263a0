#pragma once
// Our automation values as COM VARIANTs and back.
#include "platform/automation/variant.h"

#include <windows.h>

#include <oleauto.h>

#include <memory>
#include <vector>

namespace orbelin::automation {

// A VARIANT that is cleared (its string freed, its reference released) when it goes away.
struct OwnedVariant {
    OwnedVariant() { VariantInit(&value); }
    ~OwnedVariant() { VariantClear(&value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;

    VARIANT value;
};

// The positional arguments of one IDispatch::Invoke, in COM's order (the last one first). They
// own every string and reference they carry; a by-reference string points into them, and
// whatever the server leaves there is freed with them.
class InvokeArguments {
public:
    // Throws AutomationError for an object reference that is not a COM object.
    explicit InvokeArguments(const Arguments& args);
    ~InvokeArguments();
    InvokeArguments(const InvokeArguments&) = delete;
    InvokeArguments& operator=(const InvokeArguments&) = delete;

    VARIANTARG* Data() { return slots_.data(); }
    UINT Count() const { return static_cast<UINT>(slots_.size()); }

private:
    void Fill(const Arguments& args);
    void Clear();

    std::vector<VARIANTARG> slots_;
    std::unique_ptr<BSTR[]> byRefStrings_;
};

// What a member returned, as our Variant. A returned IDispatch (or an IUnknown that offers one)
// becomes an object reference; integers that fit become Int; any other scalar (a double, a
// date, a currency amount) comes back as its text. Throws AutomationError for what has no
// such form (arrays, objects without IDispatch). A returned object is called in `locale`, the
// locale of the call that returned it.
Variant FromComResult(VARIANT& result, LCID locale);

}  // namespace orbelin::automation
