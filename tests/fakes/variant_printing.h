/*
 * Writes an automation value as text chosen by its kind, so that unlike values which hold nothing
 * stay apart as Empty, Null and Missing, and a string passed by reference carries ByRef before its
 * quotes.
 */
#pragma once
// Readable automation values in GoogleTest's failure messages (found by argument-dependent lookup).
#include "model/text_codec.h"
#include "platform/automation/variant.h"

#include <ostream>

namespace orbelin::automation {

inline void PrintTo(const Variant& value, std::ostream* out)
{
    // There is no default: a kind without a case of its own prints nothing.
    switch (value.kind()) {
    case Variant::Kind::Empty:
        *out << "Empty";
        return;
    case Variant::Kind::Null:
        *out << "Null";
        return;
    case Variant::Kind::Missing:
        *out << "Missing";
        return;
    case Variant::Kind::Bool:
        *out << (value.toBool() ? "true" : "false");
        return;
    case Variant::Kind::Int:
        *out << value.toInt();
        return;
    case Variant::Kind::Object:
        *out << "Object@" << value.objectPtr().get();
        return;
    case Variant::Kind::String:
        *out << (value.byRef() ? "ByRef" : "") << '"' << model::ToUtf8(value.toString()) << '"';
        return;
    }
}

}  // namespace orbelin::automation
