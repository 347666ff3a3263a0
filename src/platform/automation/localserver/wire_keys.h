#pragma once
// The names of the local automation protocol (docs/automation-protocol.md), spoken by the
// program and by the office server. The recording server of the tests spells them on its own,
// so that a wrong name here still fails the tests.
#include <QLatin1StringView>

namespace orbelin::automation::wire {

// Request members
inline constexpr QLatin1StringView kId{"id"};
inline constexpr QLatin1StringView kOp{"op"};
inline constexpr QLatin1StringView kObject{"obj"};
inline constexpr QLatin1StringView kName{"name"};
inline constexpr QLatin1StringView kArgs{"args"};

// Values of "op"
inline constexpr QLatin1StringView kGet{"get"};
inline constexpr QLatin1StringView kPut{"put"};
inline constexpr QLatin1StringView kCall{"call"};
inline constexpr QLatin1StringView kRelease{"release"};

// Reply members
inline constexpr QLatin1StringView kResult{"result"};
inline constexpr QLatin1StringView kError{"error"};

// Markers of the values that JSON has no kind for: {"empty": true}, {"missing": true}, {"object": 3}
inline constexpr QLatin1StringView kEmpty{"empty"};
inline constexpr QLatin1StringView kMissing{"missing"};
inline constexpr QLatin1StringView kObjectReference{"object"};

// Set to "1" in the environment of a server started ahead of its creation (a spare): it may load
// what its first requests will need before it reads them.
inline constexpr char kSpareVariable[] = "ORBELIN_AUTOMATION_SPARE";

}  // namespace orbelin::automation::wire
