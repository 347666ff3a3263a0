// What CUPS says of a job it took: a Get-Job-Attributes request (and for a job that waits with
// no reason given, a Get-Printer-Attributes of its queue) on a connection of its own, bounded as
// the default printer's query is, so that a scheduler that does not answer gives Unknown.
#include "platform/printing/spooled_job_query.h"

#include <QString>

#include <cups/cups.h>

#include <initializer_list>
#include <string>

namespace orbelin::printing {
namespace {

using Phase = model::SpooledJobState::Phase;

struct Connection {
    http_t* http;
    ~Connection() { httpClose(http); }
};

struct Response {
    ipp_t* ipp;
    ~Response() { ippDelete(ipp); }
};

// libcups asks this when a read or write has waited the timeout: 0 gives up.
int GiveUp(http_t*, void*)
{
    return 0;
}

Phase PhaseOf(int jobState)
{
    switch (jobState) {
    case IPP_JSTATE_PENDING:
        return Phase::Pending;
    case IPP_JSTATE_HELD:
        return Phase::Held;
    case IPP_JSTATE_PROCESSING:
        return Phase::Printing;
    case IPP_JSTATE_STOPPED:
        return Phase::Stopped;
    case IPP_JSTATE_CANCELED:
        return Phase::Canceled;
    case IPP_JSTATE_ABORTED:
        return Phase::Aborted;
    case IPP_JSTATE_COMPLETED:
        return Phase::Completed;
    default:
        return Phase::Unknown;
    }
}

std::string Text(ipp_t* response, const char* name)
{
    const char* text = ippGetString(ippFindAttribute(response, name, IPP_TAG_TEXT), 0, nullptr);
    return text != nullptr ? text : "";
}

// The job's keywords but "none", joined with ", ". A finished job keeps none of the keywords
// that only mean something while it prints: CUPS before 2.4.8 leaves "processing-to-stop-point"
// on every job it finished, which would read as if it were still stopping.
std::string Keywords(ipp_t* response, bool settled)
{
    std::string keywords;
    ipp_attribute_t* reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(reasons); ++i) {
        const std::string keyword = ippGetString(reasons, i, nullptr);
        if (keyword == "none" || (settled && keyword == "processing-to-stop-point"))
            continue;
        if (!keywords.empty())
            keywords += ", ";
        keywords += keyword;
    }
    return keywords;
}

// The scheduler's words when it has any, else its keywords ("job-hold-until-specified", ...),
// so that the user reads why a job waits or how it ended.
std::string Reason(ipp_t* response, bool settled)
{
    for (const char* message : {"job-printer-state-message", "job-state-message"}) {
        if (std::string text = Text(response, message); !text.empty())
            return text;
    }
    return Keywords(response, settled);
}

ipp_t* NewRequest(ipp_op_t operation, const model::SpooledJob& job, std::initializer_list<const char*> asked)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     QString::fromStdU16String(job.printer).toUtf8().constData());
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    if (operation == IPP_OP_GET_JOB_ATTRIBUTES)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job.id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(asked.size()), nullptr,
                  asked.begin());
    return request;
}

// CUPS 2.4 does not give a job waiting in a stopped queue the keyword "printer-stopped", as IPP
// has it: its queue is asked. Empty when the queue is not stopped or does not answer.
std::string StoppedQueue(http_t* http, const model::SpooledJob& job)
{
    const Response response{
        cupsDoRequest(http, NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, job, {"printer-state"}), "/")};
    ipp_attribute_t* printerState = ippFindAttribute(response.ipp, "printer-state", IPP_TAG_ENUM);
    return printerState != nullptr && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED ? "printer-stopped" : "";
}

std::u16string FromUtf8(const std::string& text)
{
    return QString::fromStdString(text).toStdU16String();
}

}  // namespace

model::SpooledJobState QuerySpooledJob(const model::SpooledJob& job, int boundMs)
{
    model::SpooledJobState state;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, boundMs, nullptr);
    if (http == nullptr)
        return state;
    const Connection connection{http};
    httpSetTimeout(http, boundMs / 1000.0, GiveUp, nullptr);

    const Response response{
        cupsDoRequest(http,
                      NewRequest(IPP_OP_GET_JOB_ATTRIBUTES, job,
                                 {"job-state", "job-state-reasons", "job-state-message", "job-printer-state-message"}),
                      "/")};
    // The scheduler keeps finished jobs for a while; one it no longer knows has been purged.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        state.phase = Phase::Gone;
        return state;
    }
    if (response.ipp == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return state;
    ipp_attribute_t* jobState = ippFindAttribute(response.ipp, "job-state", IPP_TAG_ENUM);
    if (jobState == nullptr)
        return state;
    state.phase = PhaseOf(ippGetInteger(jobState, 0));
    std::string reason = Reason(response.ipp, state.Settled());
    if (state.phase == Phase::Pending && reason.empty())
        reason = StoppedQueue(http, job);
    state.reason = FromUtf8(reason);
    return state;
}

}  // namespace orbelin::printing
