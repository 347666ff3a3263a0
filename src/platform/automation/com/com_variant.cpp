/*
 * Converts values between the program's Variant and COM's VARIANT, in both directions. For a call,
 * the arguments become an array that owns its strings and object references until the call is
 * over. On the way back, a result is copied, reduced to a plain type and mapped to the few kinds
 * that Variant has; what has no direct counterpart becomes text or an error.
 */
#include "platform/automation/com/com_variant.h"

#include "platform/automation/com/com_dispatch_object.h"
#include "platform/automation/com/com_error.h"
#include "platform/automation/com/com_ref.h"

#include <limits>
#include <utility>

namespace orbelin::automation {
namespace {

BSTR AllocString(const std::u16string& text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
}

std::u16string StringOf(BSTR text)
{
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : std::u16string();
}

// The pointer is borrowed: no reference is added, so a caller that keeps it must add one. Objects
// of any other DispatchObject class are refused, as they have no IDispatch to pass.
IDispatch* DispatchOf(const Variant& value)
{
    auto* object = dynamic_cast<ComDispatchObject*>(&value.object());
    if (!object)
        throw AutomationError(
            ORBELIN_TRANSLATABLE("Error", "An automation object can only be passed to a COM automation server."), {});
    return object->Dispatch();
}

// `original` must hold the same number, since the text is made from it. A VT_UI4 of 4294967295
// exceeds 2147483647 and comes back as the string "4294967295"; 7 stays an integer.
Variant IntOrText(LONGLONG number, VARIANT& original)
{
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(number));
    OwnedVariant text;
    if (FAILED(VariantChangeTypeEx(&text.value, &original, LOCALE_INVARIANT, 0, VT_BSTR)))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "The office suite returned a number that cannot be shown."),
                              {});
    return Variant(StringOf(text.value.bstrVal));
}

}  // namespace

InvokeArguments::InvokeArguments(const Arguments& args)
    : slots_(args.size()), byRefStrings_(std::make_unique<BSTR[]>(args.size()))
{
    // Every slot must be valid before Fill runs, because Clear goes over all of them even when
    // Fill stopped halfway. The string array starts out as null pointers for the same reason.
    for (VARIANTARG& slot : slots_)
        VariantInit(&slot);
    // The destructor does not run for an object whose constructor throws, so whatever was filled
    // so far is released here.
    try {
        Fill(args);
    } catch (...) {
        Clear();
        throw;
    }
}

InvokeArguments::~InvokeArguments()
{
    Clear();
}

void InvokeArguments::Clear()
{
    // A by-reference slot owns nothing itself; the string it points at is freed below.
    for (VARIANTARG& slot : slots_)
        VariantClear(&slot);
    // Exchanging with null means that a repeated Clear frees nothing twice.
    for (size_t i = 0; i < slots_.size(); ++i)
        SysFreeString(std::exchange(byRefStrings_[i], nullptr));
}

void InvokeArguments::Fill(const Arguments& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const Variant& arg = args[i];
        // COM expects the arguments last first: of three, args[0] goes to slot 2 and args[2] to
        // slot 0.
        const size_t position = args.size() - 1 - i;
        VARIANTARG& slot = slots_[position];
        switch (arg.kind()) {
        case Variant::Kind::Empty:
            break;
        case Variant::Kind::Null:
            slot.vt = VT_NULL;
            break;
        case Variant::Kind::Missing:
            // This error code is how COM marks an optional argument that was left out.
            slot.vt = VT_ERROR;
            slot.scode = DISP_E_PARAMNOTFOUND;
            break;
        case Variant::Kind::Bool:
            slot.vt = VT_BOOL;
            // VARIANT_TRUE is -1, not 1, so a plain bool must not be stored.
            slot.boolVal = arg.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case Variant::Kind::Int:
            slot.vt = VT_I4;
            slot.lVal = arg.toInt();
            break;
        case Variant::Kind::String:
            if (arg.byRef()) {
                // The slot holds only the address of this array element, so the string stays
                // reachable for Clear even if the server puts another one in its place.
                byRefStrings_[position] = AllocString(arg.toString());
                slot.vt = VT_BYREF | VT_BSTR;
                slot.pbstrVal = &byRefStrings_[position];
            } else {
                slot.vt = VT_BSTR;
                slot.bstrVal = AllocString(arg.toString());
            }
            break;
        case Variant::Kind::Object:
            // The type is set last: if DispatchOf throws, the slot is still empty and Clear
            // releases nothing. The added reference is the one that VariantClear gives back.
            slot.pdispVal = DispatchOf(arg);
            slot.pdispVal->AddRef();
            slot.vt = VT_DISPATCH;
            break;
        }
    }
}

Variant FromComResult(VARIANT& result, LCID locale)
{
    OwnedVariant value;
    // Follows a by-reference result to its value, so the switch needs no VT_BYREF cases.
    const HRESULT copied = VariantCopyInd(&value.value, &result);
    if (FAILED(copied))
        throw AutomationError(
            ORBELIN_TRANSLATABLE("Error", "The office suite returned a value that cannot be read (%1)."),
            {DescribeFailure(copied)});
    VARIANT& v = value.value;
    switch (v.vt) {
    case VT_EMPTY:
        return Variant();
    case VT_NULL:
        return Variant::Null();
    case VT_BOOL:
        return Variant(v.boolVal != VARIANT_FALSE);
    case VT_I1:
        return Variant(int32_t{v.cVal});
    case VT_UI1:
        return Variant(int32_t{v.bVal});
    case VT_I2:
        return Variant(int32_t{v.iVal});
    case VT_UI2:
        return Variant(int32_t{v.uiVal});
    case VT_I4:
        return Variant(int32_t{v.lVal});
    case VT_INT:
        return Variant(int32_t{v.intVal});
    case VT_UI4:
        return IntOrText(v.ulVal, v);
    case VT_UINT:
        return IntOrText(v.uintVal, v);
    case VT_I8:
        return IntOrText(v.llVal, v);
    case VT_BSTR:
        return Variant(StringOf(v.bstrVal));
    case VT_ERROR:
        // The counterpart of how Fill passes a missing argument; other error codes are returned as
        // plain integers.
        return v.scode == DISP_E_PARAMNOTFOUND ? Variant::Missing() : Variant(int32_t{v.scode});
    case VT_DISPATCH:
        return WrapDispatch(v.pdispVal, locale);
    case VT_UNKNOWN: {
        if (!v.punkVal)
            return Variant();
        HRESULT queried = S_OK;
        // A bare IUnknown cannot be called by name. `dispatch` holds the queried reference until
        // WrapDispatch has taken its own.
        ComRef<IDispatch> dispatch = ComRef<IUnknown>::Share(v.punkVal).Query<IDispatch>(queried);
        if (FAILED(queried))
            throw AutomationError(
                ORBELIN_TRANSLATABLE("Error", "The office suite returned an object without late binding."), {});
        return WrapDispatch(dispatch.Get(), locale);
    }
    default:
        break;
    }
    OwnedVariant text;
    // Other types become text in the invariant locale: a VT_R8 of 2.5 gives "2.5" whatever the
    // user's decimal separator, and a VT_UI8 becomes text even when small. Arrays are refused
    // before any conversion; one of strings is reported as type 8200 (0x2000 + 8).
    if ((v.vt & VT_ARRAY) != 0 || FAILED(VariantChangeTypeEx(&text.value, &v, LOCALE_INVARIANT, 0, VT_BSTR)))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error",
                                                   "The office suite returned a value of a type that cannot be "
                                                   "used here (type %1)."),
                              {std::to_string(v.vt)});
    return Variant(StringOf(text.value.bstrVal));
}

}  // namespace orbelin::automation
