#pragma once
// The office servers worth starting as soon as a batch is listed: each loads its office suite
// while the user reads the list and the confirmation (or while an unattended run gets going),
// and the batch's first creation of its identifier takes it ready.
#include <cstdint>
#include <string>
#include <vector>

namespace orbelin::forms {

class JobListModel;

struct WarmServer {
    std::u16string identifier;
    // The type of the first document of the batch that the server will open, as its job line
    // ends, in lower case: "doc", "docx", "xls", "xlsx", "ppt", "pptx", "dps" or "odp".
    std::u16string documentType;
    // The spreadsheet application serves every spreadsheet of a batch; a word processor serves
    // one document.
    bool servesWholeBatch = false;

    bool operator==(const WarmServer&) const = default;
};

// For the checked jobs of the list, with the office suite that `toolType` names: its word
// processor when a word-processing job is checked, its spreadsheet application when a
// spreadsheet job is, its presentation application when a presentation is, unless the batch
// will create none (Excel, once `excelConnected`, serves the window's whole life). In the order
// of the jobs that first need them; none for a list of pictures only, or of nothing checked.
std::vector<WarmServer> WarmServersFor(const JobListModel& jobs, int32_t toolType, bool excelConnected);

}  // namespace orbelin::forms
