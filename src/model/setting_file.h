#pragma once
// "OrbelinToolType.Ini": the office suite to drive (1 Microsoft Office, anything else WPS Office,
// 0 not yet determined). It lives in the temporary directory, where the companion application may
// write it; where the temporary directory does not last (Linux), the user's own copy and the
// installation's default are read after it.
#include "model/temp_directory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orbelin::model {

inline constexpr char16_t kSettingFileName[] = u"OrbelinToolType.Ini";

// Where the setting is kept besides the temporary directory.
struct SettingPlaces {
    // The user's own lasting copy; null where there is none.
    std::unique_ptr<TempDirectory> user;
    // The installation's defaults, in the order they are read.
    std::vector<std::unique_ptr<TempDirectory>> system;
};

// 0 when the file is absent, belongs to another user, has no line, its first line is no valid
// integer line (or does not end within the file's first 4 KiB, all that is read) or holds more
// than 3; otherwise that value, negatives included. A FileOpenError
// of an existing file of the user's propagates.
int32_t ReadToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset);

// The setting of the first place that holds a file the user may take as theirs: the temporary
// directory, the user's copy, then the defaults. So a user's own 0 still asks for the detection,
// and another user's file in a shared temporary directory is passed over without a word.
int32_t ReadToolTypeSetting(TempDirectory& temp, SettingPlaces& places, const std::string& ansiCharset);

// One line in decimal followed by CR LF, in the ANSI charset (a UTF-8 charset gets the UTF-8
// byte-order mark first); the whole file is replaced.
void WriteToolTypeSetting(TempDirectory& dir, const std::string& ansiCharset, int32_t value);

// A confirmed choice: written to the temporary directory and to the user's copy, each unless
// another user's file stands there. Both are tried; the first failure is thrown afterwards.
void KeepToolTypeSetting(TempDirectory& temp, SettingPlaces& places, const std::string& ansiCharset, int32_t value);

}  // namespace orbelin::model
