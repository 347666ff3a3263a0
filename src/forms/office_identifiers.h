#pragma once
// The automation identifiers under which the batch and the suite detection create the office
// suites' application objects, spelled as they are registered on Windows.

namespace orbelin::forms {

inline constexpr char16_t kMsWordId[] = u"word.Application";
inline constexpr char16_t kWpsWriterId[] = u"kwps.Application";
inline constexpr char16_t kWpsSpreadsheetsId[] = u"ket.Application";

}  // namespace orbelin::forms
