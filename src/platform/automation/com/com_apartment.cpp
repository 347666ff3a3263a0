#include "platform/automation/com/com_apartment.h"

#include "platform/automation/com/com_error.h"
#include "platform/automation/variant.h"

#include <windows.h>

#include <objbase.h>

namespace orbelin::automation {

ComApartment::ComApartment()
{
    // S_FALSE (already initialised on this thread) counts too: each success needs its uninitialise.
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (FAILED(result))
        throw AutomationError(ORBELIN_TRANSLATABLE("Error", "COM cannot be initialised for this thread (%1)."),
                              {DescribeFailure(result)});
}

ComApartment::~ComApartment()
{
    CoUninitialize();
}

}  // namespace orbelin::automation
