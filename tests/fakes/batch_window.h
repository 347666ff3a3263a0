#pragma once
// The main window with a batch listed as the user meets it: the office suite chosen, the
// documents' directory set and the job lines loaded, every job checked.
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "forms/upub.h"

#include <string>
#include <vector>

namespace orbelin::testing {

inline void ListBatch(forms::TfrmMain& window, int suite, const std::u16string& documents,
                      std::vector<std::u16string> lines)
{
    DocToolType = suite;
    window.DocPath = documents;
    window.Jobs().AppendChecked(std::move(lines));
}

}  // namespace orbelin::testing
