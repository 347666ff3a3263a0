#pragma once
// The application object when LibreOffice is not installed. The process starts (the client
// cannot tell that from a missing suite at creation), but every member, "quit" included, fails
// with a text that says why: the suite detection then finds nothing, and a batch sees the
// reason in its error.
#include "application_object.h"

namespace orbelin::office {

class UnavailableApplication : public ApplicationObject {
public:
    explicit UnavailableApplication(MemberFailure reason) : reason_(std::move(reason)) {}

    Value Get(const QString&) override { throw reason_; }
    void Put(const QString&, const Value&) override { throw reason_; }
    Value Call(const QString&, const Arguments&) override { throw reason_; }

private:
    MemberFailure reason_;
};

}  // namespace orbelin::office
