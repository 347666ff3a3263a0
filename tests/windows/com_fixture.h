#pragma once
// Each test in its own single-threaded apartment, as the program's user-interface thread is:
// everything the test holds is released before the apartment ends.
#include "../fakes/variant_printing.h"
#include "model/text_codec.h"
#include "platform/automation/com/com_apartment.h"
#include "platform/automation/com/com_automation_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace orbelin::automation {

class ComTest : public ::testing::Test {
protected:
    ComApartment apartment;
    ComAutomationFactory factory;
};

// The text of the AutomationError that `action` throws ("" when it throws none).
inline std::string ErrorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AutomationError& error) {
        return error.what();
    }
    return "";
}

}  // namespace orbelin::automation
