#include "forms/job_failure_reason.h"

#include "forms/batch_run.h"
#include "forms/widget_text.h"
#include "model/errors.h"
#include "platform/automation/variant.h"
#include "platform/ui/error_report.h"

#include <QFileInfo>

namespace orbelin::forms {

namespace {

// A line of no kind starts no job, so whatever asks for its row has a kind that prints.
const model::JobKindRow& RowOf(model::JobKind kind)
{
    const model::JobKindRow* row = model::JobKindRowOf(kind);
    return row != nullptr ? *row : model::kJobKinds.front();
}

QString UnknownFailure()
{
    return BatchRun::tr("An unknown error occurred.");
}

}  // namespace

QString JobFailureReason(const std::u16string& path, const std::exception* error, model::JobKind kind)
{
    if (!QFileInfo::exists(ToQString(path)))
        return BatchRun::tr("The file does not exist.");
    if (const auto* ours = dynamic_cast<const Error*>(error); ours != nullptr && ours->StandsAlone())
        return ui::ErrorText(*ours);
    QString detail = error != nullptr ? ui::ErrorText(*error).trimmed() : QString();
    // Inside the parentheses its own full stop would end the sentence early.
    while (detail.endsWith(u'.') || detail.endsWith(u'\u3002'))
        detail.chop(1);
    const model::JobKindRow& row = RowOf(kind);
    return detail.isEmpty() ? BatchRun::tr(row.failure) : BatchRun::tr(row.failureWithDetail).arg(detail);
}

QString JobFailureReason(const std::u16string& path, const std::exception_ptr& thrown, model::JobKind kind)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& error) {
        return JobFailureReason(path, &error, kind);
    } catch (...) {
        return JobFailureReason(path, nullptr, kind);
    }
}

QString BatchEndingReason(const std::u16string& path, const std::exception_ptr& thrown, model::JobKind kind)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const automation::AutomationError& error) {
        return JobFailureReason(path, &error, kind);
    } catch (const std::exception& error) {
        return ui::ErrorText(error);
    } catch (...) {
        return UnknownFailure();
    }
}

}  // namespace orbelin::forms
