#pragma once
// Each test in its own single-threaded apartment, as the program's user-interface thread is:
// everything the test holds is released before the apartment ends.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "model/text_codec.h"
#include "platform/automation/com/com_apartment.h"
#include "platform/automation/com/com_automation_factory.h"

namespace orbelin::automation {

class ComTest : public ::testing::Test {
protected:
    ComApartment apartment;
    ComAutomationFactory factory;
};

inline void PrintTo(const Variant& value, std::ostream* out) {
    switch (value.kind()) {
    case Variant::Kind::Empty: *out << "Empty"; return;
    case Variant::Kind::Null: *out << "Null"; return;
    case Variant::Kind::Missing: *out << "Missing"; return;
    case Variant::Kind::Bool: *out << (value.toBool() ? "true" : "false"); return;
    case Variant::Kind::Int: *out << value.toInt(); return;
    case Variant::Kind::Object: *out << "Object@" << value.objectPtr().get(); return;
    case Variant::Kind::String: *out << (value.byRef() ? "ByRef\"" : "\"") << model::ToUtf8(value.toString()) << '"'; return;
    }
}

// The text of the AutomationError that `action` throws ("" when it throws none).
inline std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const AutomationError& error) {
        return error.what();
    }
    return "";
}

}  // namespace orbelin::automation
