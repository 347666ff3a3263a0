#pragma once
// COM for the user-interface thread: a single-threaded apartment from construction to
// destruction. Made in main() before the application object and any window, so that every
// automation call runs on that thread and the toolkit's own OLE set-up joins the same apartment.
namespace orbelin::automation {

class ComApartment {
public:
    // Throws AutomationError when the thread cannot join a single-threaded apartment (it is
    // already in a multi-threaded one).
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

}  // namespace orbelin::automation
