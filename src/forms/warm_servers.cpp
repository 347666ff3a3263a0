#include "forms/warm_servers.h"

#include "forms/job_list_model.h"
#include "forms/office_suites.h"
#include "model/job_kinds.h"
#include "model/job_line.h"

#include <algorithm>

namespace orbelin::forms {

std::vector<WarmServer> WarmServersFor(const JobListModel& jobs, int32_t toolType, bool excelConnected)
{
    const OfficeSuite& suite = OfficeSuiteFor(toolType);
    std::vector<model::JobBackEnd> found;
    // The window's Excel component, once connected, serves every later batch: none to start.
    if (suite.batchSpreadsheetsCaption == nullptr && excelConnected)
        found.push_back(model::JobBackEnd::Spreadsheets);
    std::vector<WarmServer> servers;
    for (int index = 0; index < jobs.Count(); ++index) {
        if (!jobs.Checked(index))
            continue;
        const model::JobKindRow* row = model::JobKindRowOf(jobs.Kind(index));
        if (row == nullptr || !row->startedAhead || std::ranges::find(found, row->backEnd) != found.end())
            continue;
        // A job the suite cannot open fails without its server.
        if (!suite.Opens(jobs.Ending(index)))
            continue;
        found.push_back(row->backEnd);
        servers.push_back(
            {suite.ApplicationId(row->backEnd), jobs.Ending(index), row->backEnd == model::JobBackEnd::Spreadsheets});
    }
    return servers;
}

}  // namespace orbelin::forms
