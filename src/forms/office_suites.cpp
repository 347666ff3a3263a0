#include "forms/office_suites.h"

#include "forms/uMain.h"
#include "forms/upub.h"
#include "platform/automation/office_identifiers.h"

namespace orbelin::forms {

// The rows name the window's private back-ends; the window lets this table see them.
struct OfficeSuiteRows {
    static const OfficeSuite kMicrosoft;
    static const OfficeSuite kWps;
};

const OfficeSuite OfficeSuiteRows::kMicrosoft{
    kMicrosoftOffice,
    automation::kWordApplicationId,
    automation::kExcelApplicationId,
    automation::kPowerPointApplicationId,
    automation::kWordApplicationId,
    nullptr,
    true,
    &TfrmMain::PrintDocX,
    &TfrmMain::PrintWithExcel,
    &TfrmMain::PrintPptPowerPoint,
};

const OfficeSuite OfficeSuiteRows::kWps{
    kWpsOffice,
    automation::kWpsWriterId,
    automation::kWpsSpreadsheetsId,
    automation::kWpsPresentationId,
    automation::kWpsWriterId,
    u"塔维诺调用 WPS",
    false,
    &TfrmMain::PrintDocXWPS,
    &TfrmMain::PrintWithWpsSpreadsheets,
    &TfrmMain::PrintPptWPS,
};

const char16_t* OfficeSuite::ApplicationId(model::JobBackEnd backEnd) const
{
    // Not a switch: a back-end of no office suite is none of the suite's business.
    if (backEnd == model::JobBackEnd::WordProcessor)
        return wordProcessorId;
    if (backEnd == model::JobBackEnd::Spreadsheets)
        return spreadsheetsId;
    if (backEnd == model::JobBackEnd::Presentations)
        return presentationId;
    return nullptr;
}

const OfficeSuite& MicrosoftOffice()
{
    return OfficeSuiteRows::kMicrosoft;
}

const OfficeSuite& WpsOffice()
{
    return OfficeSuiteRows::kWps;
}

const OfficeSuite& OfficeSuiteFor(int32_t setting)
{
    return setting == kMicrosoftOffice ? MicrosoftOffice() : WpsOffice();
}

}  // namespace orbelin::forms
