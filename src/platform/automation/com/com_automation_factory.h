#pragma once
// Automation objects on Windows: COM servers found by programmatic identifier (Microsoft Office,
// WPS Office), in-process or local, called through IDispatch. The calling thread must be in a
// single-threaded apartment (ComApartment) and every call is made on it.
#include "platform/automation/variant.h"

namespace orbelin::automation {

class ComAutomationFactory : public AutomationFactory {
public:
    Variant CreateObject(const std::u16string& progId) override;
    // The instance registered in the running object table (what the server registers itself
    // when it starts).
    Variant GetActiveObject(const std::u16string& progId) override;
};

}  // namespace orbelin::automation
