#pragma once
// "OrbelinToolType.Ini": the office suite to drive (1 Microsoft Office, anything else WPS Office,
// 0 not yet determined).
#include <cstdint>
#include <string>

#include "model/temp_directory.h"

namespace orbelin::model {

inline constexpr char16_t kSettingFileName[] = u"OrbelinToolType.Ini";

// 0 when the file is absent, has no line, its first line is no valid integer line or holds more
// than 3; otherwise that value, negatives included. A FileOpenError of an existing file propagates.
int32_t ReadToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset);

// One line in decimal followed by CR LF, in the ANSI charset (a UTF-8 charset gets the UTF-8
// byte-order mark first); the whole file is replaced.
void WriteToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset, int32_t value);

}  // namespace orbelin::model
