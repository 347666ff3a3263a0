#pragma once
// Process-wide state shared by the windows, and the wait used between and within print jobs.
#include <cstdint>
#include <string>

namespace orbelin {

// The office suite to drive: 0 not yet determined, 1 Microsoft Office, any other value WPS Office.
extern int32_t DocToolType;
// The user's temporary directory, ending in a path separator; it holds the setting file.
extern std::u16string PubTmpPath;

inline constexpr int32_t kMicrosoftOffice = 1;
inline constexpr int32_t kWpsOffice = 2;

// Hands pending window messages to the application until more than ms milliseconds have passed.
void Delay(uint32_t ms);

}  // namespace orbelin
