#pragma once
// One counted reference to a COM interface, released exactly once: when the holder goes away
// or is given another pointer.
#include <unknwn.h>

#include <utility>

namespace orbelin::automation {

template <class Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { Reset(); }
    ComRef(const ComRef& other) : pointer_(other.pointer_)
    {
        if (pointer_)
            pointer_->AddRef();
    }
    ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept
    {
        std::swap(pointer_, other.pointer_);
        return *this;
    }

    // Takes over a reference the caller already owns (what COM's out-parameters hand back).
    static ComRef Adopt(Interface* pointer)
    {
        ComRef ref;
        ref.pointer_ = pointer;
        return ref;
    }
    // Adds a reference of its own to a pointer that someone else owns.
    static ComRef Share(Interface* pointer)
    {
        if (pointer)
            pointer->AddRef();
        return Adopt(pointer);
    }

    void Reset()
    {
        if (Interface* pointer = std::exchange(pointer_, nullptr))
            pointer->Release();
    }
    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For an out-parameter: drops the current reference and receives a new one.
    Interface** Receive()
    {
        Reset();
        return &pointer_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // Another interface of the same object, or an empty reference with the failure in `result`.
    template <class Other>
    ComRef<Other> Query(HRESULT& result) const
    {
        ComRef<Other> other;
        result = pointer_ ? pointer_->QueryInterface(__uuidof(Other), other.ReceiveVoid()) : E_POINTER;
        return other;
    }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace orbelin::automation
