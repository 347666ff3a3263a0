#include "forms/office_suites.h"

#include "forms/uMain.h"
#include "forms/upub.h"
#include "model/errors.h"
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
    // WPS Writer's, WPS Spreadsheets' and WPS Presentation's own formats: Word, Excel and
    // PowerPoint have no filter for them.
    {u"wps", u"et", u"dps"},
    ORBELIN_TRANSLATABLE("Error",
                         "Microsoft Office cannot open files in WPS Office's own formats (.wps, .et, .dps). Choose "
                         "WPS Office in the office-suite detection (delete the setting file as the user guide says "
                         "and start the program again), or open the file in WPS Office and save it as .docx, .xlsx "
                         "or .pptx."),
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
    {},
    nullptr,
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

bool OfficeSuite::Opens(std::u16string_view ending) const
{
    for (std::u16string_view unopened : unopenedEndings)
        if (!unopened.empty() && unopened == ending)
            return false;
    return true;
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
