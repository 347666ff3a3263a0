#pragma once
// The automation identifiers of the office suites' objects, spelled as they are registered on
// Windows and compared without regard to case: the batch and the suite detection create the
// suites' application objects by them, the server components connect by them.

namespace orbelin::automation {

inline constexpr char16_t kWordApplicationId[] = u"word.Application";
inline constexpr char16_t kWordDocumentId[] = u"Word.Document";
inline constexpr char16_t kExcelApplicationId[] = u"Excel.Application";
inline constexpr char16_t kExcelWorkbookId[] = u"Excel.Sheet";
inline constexpr char16_t kWpsWriterId[] = u"kwps.Application";
inline constexpr char16_t kWpsSpreadsheetsId[] = u"ket.Application";
inline constexpr char16_t kPowerPointApplicationId[] = u"PowerPoint.Application";
inline constexpr char16_t kWpsPresentationId[] = u"kwpp.Application";

}  // namespace orbelin::automation
