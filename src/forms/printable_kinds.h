#pragma once
// The endings of the kinds that print, named to the user from the job-kind table: whatever rows
// the table gains, a refusal or a status line lists exactly the kinds that print.
#include "model/job_kinds.h"

#include <QCoreApplication>
#include <QString>

namespace orbelin::forms {

struct PrintableKinds {
    Q_DECLARE_TR_FUNCTIONS(PrintableKinds)

public:
    // The endings that make a line from `source` a job, in the table's order, each once, in
    // upper case: "DOC, DOCX, XLS, XLSX, JPG, JPEG".
    static QString Endings(model::JobSource source);
};

}  // namespace orbelin::forms
