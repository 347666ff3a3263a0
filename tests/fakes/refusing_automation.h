#pragma once
// An automation back-end where nothing is registered; it counts every attempt to reach a suite.
#include "platform/automation/variant.h"

namespace orbelin::testing {

class RefusingAutomation : public automation::AutomationFactory {
public:
    automation::Variant CreateObject(const std::u16string&) override
    {
        ++attempts;
        throw automation::AutomationError("not registered");
    }
    automation::Variant GetActiveObject(const std::u16string&) override
    {
        ++attempts;
        throw automation::AutomationError("not running");
    }
    int attempts = 0;
};

}  // namespace orbelin::testing
