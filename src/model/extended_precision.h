#pragma once
// Holds the x87 unit at 64-bit precision for the life of the object, then restores the control
// word it found. On Windows, a DLL (a printer driver, a graphics library) may leave the unit at
// 53-bit precision, and the picture geometry's long double arithmetic would then round like a
// double. Elsewhere, and where long double is no x87 type, it does nothing.
#if defined(_WIN32) && defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#define ORBELIN_X87_PRECISION_GUARD 1
#elif defined(_WIN32) && defined(_MSC_VER) && defined(_M_IX86)
#define ORBELIN_X87_PRECISION_GUARD 1
#include <float.h>
#endif

namespace orbelin::model {

class ExtendedPrecision {
public:
#if defined(ORBELIN_X87_PRECISION_GUARD) && defined(__GNUC__)
    // On x86-64 the C runtime's _control87 and _controlfp_s set only the SSE unit's modes and
    // leave the x87 precision as it is, so the control word is read and loaded directly.
    ExtendedPrecision()
    {
        __asm__ volatile("fnstcw %0" : "=m"(saved_));
        const unsigned short extended = saved_ | kPrecisionBits;
        __asm__ volatile("fldcw %0" : : "m"(extended));
    }
    ~ExtendedPrecision()
    {
        __asm__ volatile("fldcw %0" : : "m"(saved_));
    }

private:
    static constexpr unsigned short kPrecisionBits = 0x0300;  // 11: 64-bit significand
    unsigned short saved_ = 0;
#elif defined(ORBELIN_X87_PRECISION_GUARD)
    // 32-bit MSVC: the runtime's call sets the x87 precision itself.
    ExtendedPrecision()
    {
        _controlfp_s(&saved_, 0, 0);
        unsigned int ignored = 0;
        _controlfp_s(&ignored, _PC_64, _MCW_PC);
    }
    ~ExtendedPrecision()
    {
        unsigned int ignored = 0;
        _controlfp_s(&ignored, saved_ & _MCW_PC, _MCW_PC);
    }

private:
    unsigned int saved_ = 0;
#else
    ExtendedPrecision() = default;
#endif

public:
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;
};

}  // namespace orbelin::model
