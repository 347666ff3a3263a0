#include "forms/warm_servers.h"

#include "forms/job_list_model.h"
#include "forms/upub.h"
#include "model/job_line.h"
#include "platform/automation/office_identifiers.h"
#include "platform/automation/server_components.h"

namespace orbelin::forms {
namespace {

// The line ends in "doc" or "xls", or in that and "x", in any case: its kind says which.
std::u16string DocumentType(const std::u16string& line, model::JobKind kind)
{
    std::u16string type = kind == model::JobKind::WordProcessing ? u"doc" : u"xls";
    if (line.back() == u'x' || line.back() == u'X')
        type += u'x';
    return type;
}

}  // namespace

std::vector<WarmServer> WarmServersFor(const JobListModel& jobs, int32_t toolType, bool excelConnected)
{
    const bool microsoft = toolType == kMicrosoftOffice;
    bool wordProcessorFound = false;
    bool spreadsheetFound = microsoft && excelConnected;  // the batch creates no spreadsheet application
    std::vector<WarmServer> servers;
    for (int index = 0; index < jobs.Count() && !(wordProcessorFound && spreadsheetFound); ++index) {
        if (!jobs.Checked(index))
            continue;
        const std::u16string& line = jobs.Line(index);
        const model::JobKind kind = model::JobKindOf(line);
        if (kind == model::JobKind::WordProcessing && !wordProcessorFound) {
            wordProcessorFound = true;
            servers.push_back({microsoft ? automation::kWordApplicationId : automation::kWpsWriterId,
                               DocumentType(line, kind), false});
        } else if (kind == model::JobKind::Spreadsheet && !spreadsheetFound) {
            spreadsheetFound = true;
            servers.push_back({microsoft ? automation::kExcelApplicationId : automation::kWpsSpreadsheetsId,
                               DocumentType(line, kind), true});
        }
    }
    return servers;
}

}  // namespace orbelin::forms
