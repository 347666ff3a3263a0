#include "platform/automation/com/com_automation_factory.h"

#include "model/text_codec.h"
#include "platform/automation/com/com_dispatch_object.h"
#include "platform/automation/com/com_error.h"
#include "platform/automation/com/com_ref.h"

#include <windows.h>

#include <oleauto.h>

#include <memory>

namespace orbelin::automation {
namespace {

std::string Quoted(const std::u16string& progId)
{
    return "\"" + model::ToUtf8(progId) + "\"";
}

[[noreturn]] void ThrowNotRegistered(const std::u16string& progId)
{
    throw AutomationError("Automation server " + Quoted(progId) + " is not registered.");
}

// The registry compares identifiers without regard to case.
CLSID ClassOf(const std::u16string& progId)
{
    CLSID clsid{};
    const HRESULT result = CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(progId.c_str()), &clsid);
    if (result == CO_E_CLASSSTRING || result == REGDB_E_CLASSNOTREG)
        ThrowNotRegistered(progId);
    if (FAILED(result))
        throw AutomationError("Automation server " + Quoted(progId) +
                              " cannot be looked up: " + DescribeFailure(result) + ".");
    return clsid;
}

}  // namespace

Variant ComAutomationFactory::CreateObject(const std::u16string& progId)
{
    const CLSID clsid = ClassOf(progId);
    ComRef<IDispatch> dispatch;
    const HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                                            dispatch.ReceiveVoid());
    if (result == REGDB_E_CLASSNOTREG)
        ThrowNotRegistered(progId);
    if (FAILED(result))
        throw AutomationError("Automation server " + Quoted(progId) +
                              " could not be started: " + DescribeFailure(result) + ".");
    return Variant(std::make_shared<ComDispatchObject>(std::move(dispatch)));
}

Variant ComAutomationFactory::GetActiveObject(const std::u16string& progId)
{
    const CLSID clsid = ClassOf(progId);
    ComRef<IUnknown> running;
    const HRESULT result = ::GetActiveObject(clsid, nullptr, running.Receive());
    if (result == MK_E_UNAVAILABLE || (SUCCEEDED(result) && !running))
        throw AutomationError("No instance of automation server " + Quoted(progId) + " is running.");
    if (FAILED(result))
        throw AutomationError("No instance of automation server " + Quoted(progId) +
                              " can be reached: " + DescribeFailure(result) + ".");
    HRESULT queried = S_OK;
    ComRef<IDispatch> dispatch = running.Query<IDispatch>(queried);
    if (FAILED(queried))
        throw AutomationError("Automation server " + Quoted(progId) +
                              " offers no late binding: " + DescribeFailure(queried) + ".");
    return Variant(std::make_shared<ComDispatchObject>(std::move(dispatch)));
}

}  // namespace orbelin::automation
