#pragma once
// The office suites the program drives, one row each: what the setting stores for it, the
// identifiers of its applications, what the detection dialog probes, how a batch sets it up
// and prints through it, and what closing the window does with it. Which row the setting
// names is decided in one place, OfficeSuiteFor.
#include "model/job_kinds.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbelin::automation {
class Variant;
}

namespace orbelin::forms {

class TfrmMain;

struct OfficeSuite {
    // The value the detection dialog stores when the user keeps this suite.
    int32_t setting;
    const char16_t* wordProcessorId;
    const char16_t* spreadsheetsId;
    // Its presentation application, which prints only files given directly.
    const char16_t* presentationId;
    // Created and told to quit by the detection dialog to find the suite installed.
    const char16_t* probeId;
    // Set-up of a batch: when not null, the batch's one spreadsheet application is created
    // before the first job, shown with this caption, and released (never quit) after the last.
    // When null, the spreadsheets go through the window's Excel component, which serves every
    // batch until the window closes.
    const char16_t* batchSpreadsheetsCaption;
    // Closing the window after a batch releases the window's office components and tells the
    // word processor and the spreadsheet application to quit.
    bool quitsAtClose;
    // The back-ends. The spreadsheet back-end gets the batch's spreadsheet application (empty
    // for a suite that has none).
    void (TfrmMain::*printDocument)(const std::u16string& path, int32_t copies);
    void (TfrmMain::*printSpreadsheet)(const automation::Variant& batchSpreadsheets, const std::u16string& path,
                                       int32_t copies);
    // A presentation's job creates the application and tells it to quit at the job's end.
    void (TfrmMain::*printPresentation)(const std::u16string& path, int32_t copies);

    // The endings (lower case, without the dot) of the files the suite's applications cannot
    // open, and why, with what the user can do instead (marked in the context "Error"); the
    // job of such a file fails before the suite is asked.
    std::array<std::u16string_view, 3> unopenedEndings;
    const char* unopenedReason;

    // The identifier of the application that prints through `backEnd`; null for the printer.
    const char16_t* ApplicationId(model::JobBackEnd backEnd) const;
    // Whether the suite's applications open a file of the ending (as model::JobEndingOf gives it).
    bool Opens(std::u16string_view ending) const;
};

const OfficeSuite& MicrosoftOffice();
const OfficeSuite& WpsOffice();

// The suite a setting value names: 1 names Microsoft Office, every other value WPS Office.
const OfficeSuite& OfficeSuiteFor(int32_t setting);

}  // namespace orbelin::forms
