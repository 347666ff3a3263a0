/*
 * Carries out member calls by name on a COM object. Reads, writes and method calls all go through
 * one routine, which looks up the member's ID, converts the arguments, calls IDispatch::Invoke and
 * converts the result back. The wrapper's locale goes with each step that depends on language and
 * is passed on to returned objects. A failed call becomes an AutomationError, preferably with the
 * server's own description.
 */
#include "platform/automation/com/com_dispatch_object.h"

#include "model/text_codec.h"
#include "platform/automation/com/com_error.h"
#include "platform/automation/com/com_variant.h"

#include <utility>

namespace orbelin::automation {
namespace {

// The server's exception details, freed whatever happens to them.
struct ExceptionInfo {
    ExceptionInfo() = default;
    ~ExceptionInfo()
    {
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
    }
    // A copy would free the same three strings a second time.
    ExceptionInfo(const ExceptionInfo&) = delete;
    ExceptionInfo& operator=(const ExceptionInfo&) = delete;

    // Zeroed so that the destructor frees null pointers, which SysFreeString accepts, when the
    // server filled in nothing.
    EXCEPINFO info{};
};

std::string Trimmed(BSTR text)
{
    // The length comes from the BSTR itself, so an embedded NUL does not cut the text; a null BSTR
    // counts as empty.
    std::u16string value = text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : u"";
    while (!value.empty() && (value.back() == u'\r' || value.back() == u'\n' || value.back() == u' '))
        value.pop_back();
    return model::ToUtf8(value);
}

// The server's own description when it gave one: that is the text the user should see, as for
// the local servers' error replies.
[[noreturn]] void ThrowMemberException(const std::u16string& name, ExceptionInfo& exception)
{
    // A server may postpone filling in the details and leave this callback instead; it has to run
    // before any field is read.
    if (exception.info.pfnDeferredFillIn)
        exception.info.pfnDeferredFillIn(&exception.info);
    const std::string description = Trimmed(exception.info.bstrDescription);
    if (!description.empty())
        throw AutomationError(description);
    // A server reports its error in either scode or wCode, so a zero scode means that the number
    // is in wCode.
    if (exception.info.scode == 0)
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "The office suite's “%1” failed (error %2)."),
                              {model::ToUtf8(name), std::to_string(exception.info.wCode)});
    throw AutomationError(ORBELIN_TRANSLATABLE("Error", "The office suite's “%1” failed (%2)."),
                          {model::ToUtf8(name), DescribeFailure(exception.info.scode)});
}

[[noreturn]] void ThrowInvokeFailure(const std::u16string& name, HRESULT result, ExceptionInfo& exception,
                                     UINT argumentError, UINT argumentCount)
{
    if (result == DISP_E_EXCEPTION)
        ThrowMemberException(name, exception);
    // Servers count from the end because the arguments are stored last first. With three
    // arguments, index 0 is argument 3 and index 2 is argument 1. The bound keeps the subtraction
    // from reaching zero or wrapping.
    if ((result == DISP_E_TYPEMISMATCH || result == DISP_E_PARAMNOTFOUND) && argumentError < argumentCount)
        throw AutomationError(
            ORBELIN_TRANSLATABLE("Error", "The office suite's “%1” failed at argument %2 (%3)."),
            {model::ToUtf8(name), std::to_string(argumentCount - argumentError), DescribeFailure(result)});
    throw AutomationError(ORBELIN_TRANSLATABLE("Error", "The office suite's “%1” failed (%2)."),
                          {model::ToUtf8(name), DescribeFailure(result)});
}

}  // namespace

ComDispatchObject::ComDispatchObject(ComRef<IDispatch> dispatch, LCID locale)
    : dispatch_(std::move(dispatch)), locale_(locale)
{}

Variant ComDispatchObject::Get(const std::u16string& name, const Arguments& args)
{
    return Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

void ComDispatchObject::Put(const std::u16string& name, const Variant& value)
{
    Invoke(name, DISPATCH_PROPERTYPUT, {value});
}

Variant ComDispatchObject::Call(const std::u16string& name, const Arguments& args)
{
    return Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
}

std::shared_ptr<DispatchObject> ComDispatchObject::WithLocale(CallLocale locale)
{
    // Copying dispatch_ adds a reference, so both wrappers share one COM object while this one
    // keeps its locale.
    return std::make_shared<ComDispatchObject>(dispatch_, ComLocale(locale));
}

DISPID ComDispatchObject::IdOf(const std::u16string& name)
{
    // GetIDsOfNames takes a pointer to non-const characters, hence the copy. The ID is looked up
    // again on every call.
    std::u16string text = name;
    LPOLESTR names[] = {reinterpret_cast<LPOLESTR>(text.data())};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = dispatch_->GetIDsOfNames(IID_NULL, names, 1, locale_, &id);
    if (result == DISP_E_UNKNOWNNAME)
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "The office suite has no “%1”."), {model::ToUtf8(name)});
    if (FAILED(result))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "The office suite's “%1” cannot be found (%2)."),
                              {model::ToUtf8(name), DescribeFailure(result)});
    return id;
}

Variant ComDispatchObject::Invoke(const std::u16string& name, WORD flags, const Arguments& args)
{
    // Done first, so that an unknown name throws before any argument is converted.
    const DISPID id = IdOf(name);
    InvokeArguments arguments(args);
    // COM wants the new value of a property put passed as a named argument with this ID. `params`
    // only points at putId and at the converted arguments, so both must live until Invoke returns.
    DISPID putId = DISPID_PROPERTYPUT;
    const bool put = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS params{arguments.Data(), put ? &putId : nullptr, arguments.Count(), put ? 1u : 0u};
    OwnedVariant result;
    ExceptionInfo exception;
    UINT argumentError = 0;
    // A put has no result, so the server gets a null pointer; `result` then stays as constructed
    // and is converted like any other.
    const HRESULT outcome = dispatch_->Invoke(id, IID_NULL, locale_, flags, &params, put ? nullptr : &result.value,
                                              &exception.info, &argumentError);
    if (FAILED(outcome))
        ThrowInvokeFailure(name, outcome, exception, argumentError, arguments.Count());
    return FromComResult(result.value, locale_);
}

Variant WrapDispatch(IDispatch* dispatch, LCID locale)
{
    if (!dispatch)
        return Variant();
    // Share adds a reference, so the caller still has to release the one it holds.
    return Variant(std::make_shared<ComDispatchObject>(ComRef<IDispatch>::Share(dispatch), locale));
}

LCID ComLocale(CallLocale locale)
{
    return locale == CallLocale::Neutral ? LCID{0} : LOCALE_USER_DEFAULT;
}

}  // namespace orbelin::automation
