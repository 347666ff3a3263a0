#include "request_loop.h"

#include "application_object.h"
#include "busy_watch.h"
#include "platform/automation/localserver/wire_keys.h"
#include "wire_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <string>
#include <vector>

namespace orbelin::office {

namespace wire = automation::wire;
namespace {

QJsonObject ErrorReply(const QString& text)
{
    return QJsonObject{{wire::kError, text}};
}

// The reason is added only if the failure carries one, and its file and printer only when they are
// not empty.
QJsonObject ErrorReply(const MemberFailure& failure)
{
    QJsonObject reply = ErrorReply(failure.text());
    if (const std::optional<FailureReason>& reason = failure.reason()) {
        QJsonObject why{{wire::kReasonKind, reason->kind}};
        if (!reason->file.isEmpty())
            why.insert(wire::kReasonFile, reason->file);
        if (!reason->printer.isEmpty())
            why.insert(wire::kReasonPrinter, reason->printer);
        reply.insert(wire::kReason, why);
    }
    return reply;
}

QJsonObject Result(const QJsonValue& value)
{
    return QJsonObject{{wire::kResult, value}};
}

QJsonArray SpooledToWire(const std::vector<SpooledJob>& jobs)
{
    QJsonArray spooled;
    for (const SpooledJob& job : jobs)
        spooled.append(QJsonObject{{wire::kSpooledPrinter, job.printer}, {wire::kSpooledJob, job.id}});
    return spooled;
}

}  // namespace

// Members are initialized in declaration order, so `application_` copies the pointer before
// `objects_` takes it by move.
RequestLoop::RequestLoop(std::shared_ptr<ApplicationObject> application, ReplyChannel replies)
    : application_(application), objects_(std::move(application)), replies_(replies)
{}

void RequestLoop::Run(std::istream& requests)
{
    std::string line;
    while (std::getline(requests, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Requests read ahead wait for their replies even when the client has closed its end.
        BusyWatch::RequestsReadAhead(requests.rdbuf()->in_avail() > 0);
        const QByteArray reply = QJsonDocument(Serve(QByteArray::fromStdString(line))).toJson(QJsonDocument::Compact);
        if (!replies_.WriteLine(reply) || application_->quitRequested())
            break;
    }
    objects_.Clear();
}

QJsonObject RequestLoop::Serve(const QByteArray& line)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    const QJsonObject request = document.object();
    const QJsonValue id = request.value(wire::kId);
    BusyWatch::RequestStarts(id);
    QJsonObject reply;
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        reply = ErrorReply(QStringLiteral("The office server got a request that is not a JSON object."));
    } else {
        const QString op = request.value(wire::kOp).toString();
        const int32_t handle = request.value(wire::kObject).toInt(-1);
        const std::shared_ptr<AutomationObject> object = objects_.Find(handle);
        if (op == wire::kRelease)
            reply = objects_.Release(handle)
                        ? Result(ToWire(EmptyValue{}, objects_))
                        : ErrorReply(QStringLiteral("There is no object %1 to release.").arg(handle));
        else if (!object)
            reply = ErrorReply(QStringLiteral("There is no object %1 on this office server.").arg(handle));
        else
            reply = ServeMember(op, *object, request);
    }
    reply.insert(wire::kId, id);
    return reply;
}

QJsonObject RequestLoop::ServeMember(const QString& op, AutomationObject& object, const QJsonObject& request)
{
    const QString name = request.value(wire::kName).toString();
    try {
        Arguments args;
        for (const QJsonValue& arg : request.value(wire::kArgs).toArray())
            args.push_back(FromWire(arg, objects_));
        if (op == wire::kGet) {
            if (!args.empty())
                throw MemberFailure(QStringLiteral("%1 of %2 takes no index.").arg(name, object.typeName()));
            return Result(ToWire(object.Get(name), objects_));
        }
        if (op == wire::kPut) {
            if (args.size() != 1)
                throw MemberFailure(QStringLiteral("Setting %1 of %2 takes one value.").arg(name, object.typeName()));
            object.Put(name, args.front());
            return Result(ToWire(EmptyValue{}, objects_));
        }
        if (op == wire::kCall) {
            QJsonObject reply = Result(ToWire(object.Call(name, args), objects_));
            if (const std::optional<Notice> notice = object.TakeNotice())
                reply.insert(wire::kNotice, QJsonObject{{wire::kReasonKind, notice->kind},
                                                        {wire::kReasonFile, notice->file},
                                                        {wire::kNoticeCount, notice->count}});
            if (const std::vector<SpooledJob> jobs = object.TakeSpooledJobs(); !jobs.empty())
                reply.insert(wire::kSpooled, SpooledToWire(jobs));
            return reply;
        }
        return ErrorReply(QStringLiteral("The office server knows no request \"%1\".").arg(op));
    } catch (const MemberFailure& failure) {
        // An error reply names no jobs: none may wait for the next member's reply either.
        object.TakeSpooledJobs();
        return ErrorReply(failure);
    } catch (const std::exception& failure) {
        object.TakeSpooledJobs();
        // Out of memory and the like: the member failed, the server goes on.
        return ErrorReply(
            QStringLiteral("%1 of %2 failed: %3").arg(name, object.typeName(), QString::fromLocal8Bit(failure.what())));
    }
}

}  // namespace orbelin::office
