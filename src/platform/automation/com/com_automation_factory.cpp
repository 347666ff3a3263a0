/*
 * Starts a COM server or attaches to a running one, and returns its IDispatch as a
 * ComDispatchObject inside a Variant. Both routes first turn the program identifier into a class
 * identifier, then ask COM for the object. Failures leave as AutomationError, with message
 * arguments built in one common order. Nothing here initialises COM, so the calling thread must
 * have entered its apartment beforehand.
 */
#include "platform/automation/com/com_automation_factory.h"

#include "model/text_codec.h"
#include "platform/automation/com/com_dispatch_object.h"
#include "platform/automation/com/com_error.h"
#include "platform/automation/com/com_ref.h"
#include "platform/automation/program_names.h"

#include <windows.h>

#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

namespace orbelin::automation {
namespace {

// The program's name and the advice are translated like the text around them (arguments 1 and 4).
constexpr Wording kNamedProgram{.translatedArguments = 0b1001, .standsAlone = true};

// The order is fixed by the messages: %1 program name, %2 identifier, %3 failure, %4 advice. An
// empty failure still takes its place so that the advice stays %4. Bits 0 and 3 of kNamedProgram's
// mask refer to these positions, so a reordering must change both.
std::vector<std::string> AboutProgram(const std::u16string& progId, const std::string& failure = {})
{
    return {ProgramNameOf(progId), model::ToUtf8(progId), failure, WindowsSuiteAdviceFor(progId)};
}

// Used from two places, because a missing registration can show up when the identifier is looked
// up or only when the class is created.
[[noreturn]] void ThrowNotRegistered(const std::u16string& progId)
{
    throw AutomationError(ORBELIN_TRANSLATABLE("Error", "%1 cannot be started (the automation server “%2” is not "
                                                        "registered). %4"),
                          AboutProgram(progId), kNamedProgram);
}

// The registry compares identifiers without regard to case.
CLSID ClassOf(const std::u16string& progId)
{
    CLSID clsid{};
    const HRESULT result = CLSIDFromProgID(reinterpret_cast<LPCOLESTR>(progId.c_str()), &clsid);
    // These codes must be tested before the general FAILED check, which would also match them and
    // give the less specific text.
    if (result == CO_E_CLASSSTRING || result == REGDB_E_CLASSNOTREG)
        ThrowNotRegistered(progId);
    if (FAILED(result))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "%1 cannot be started (the automation server “%2” cannot "
                                                            "be looked up: %3). %4"),
                              AboutProgram(progId, DescribeFailure(result)), kNamedProgram);
    return clsid;
}

}  // namespace

Variant ComAutomationFactory::CreateObject(const std::u16string& progId)
{
    const CLSID clsid = ClassOf(progId);
    ComRef<IDispatch> dispatch;
    // Asking for IID_IDispatch straight away means that a server without late binding fails here
    // and not at its first member call.
    const HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                                            dispatch.ReceiveVoid());
    if (result == REGDB_E_CLASSNOTREG)
        ThrowNotRegistered(progId);
    if (FAILED(result))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "%1 cannot be started (the automation server “%2” "
                                                            "failed to start: %3). %4"),
                              AboutProgram(progId, DescribeFailure(result)), kNamedProgram);
    // The move hands over the reference that CoCreateInstance returned, so the count does not
    // change. The locale is left at the constructor's default.
    return Variant(std::make_shared<ComDispatchObject>(std::move(dispatch)));
}

Variant ComAutomationFactory::GetActiveObject(const std::u16string& progId)
{
    const CLSID clsid = ClassOf(progId);
    ComRef<IUnknown> running;
    // The leading :: is required: inside this member function the plain name would find the method
    // itself.
    const HRESULT result = ::GetActiveObject(clsid, nullptr, running.Receive());
    // Success with a null pointer is treated as no running instance, so the query below always has
    // an object to work on.
    if (result == MK_E_UNAVAILABLE || (SUCCEEDED(result) && !running))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "%1 is not running (the automation server “%2” has no "
                                                            "running instance)."),
                              AboutProgram(progId), kNamedProgram);
    if (FAILED(result))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "%1 cannot be reached (the automation server “%2”: %3)."),
                              AboutProgram(progId, DescribeFailure(result)), kNamedProgram);
    HRESULT queried = S_OK;
    // The running object table hands out IUnknown, while member calls need IDispatch. `running`
    // drops its own reference on return; the queried one keeps the object alive.
    ComRef<IDispatch> dispatch = running.Query<IDispatch>(queried);
    if (FAILED(queried))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "%1 cannot be automated (the automation server “%2” "
                                                            "offers no late binding: %3)."),
                              AboutProgram(progId, DescribeFailure(queried)), kNamedProgram);
    return Variant(std::make_shared<ComDispatchObject>(std::move(dispatch)));
}

}  // namespace orbelin::automation
