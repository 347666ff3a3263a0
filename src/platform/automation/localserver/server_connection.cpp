/*
 * Sends member calls on automation objects to a server process as one-line JSON requests and turns
 * the replies back into values. Request() encodes the arguments, Exchange() writes the line and
 * blocks for its answer, and the callbacks run only once the result has been decoded. Losing the
 * server is final: Fail() stores the reason and kills the process, after which alive() is false
 * and Request() throws before it writes.
 */
#include "platform/automation/localserver/server_connection.h"

#include "platform/automation/localserver/office_server_texts.h"
#include "platform/automation/localserver/reason_text.h"
#include "platform/automation/localserver/remote_object.h"
#include "platform/automation/localserver/reply_line.h"
#include "platform/automation/localserver/wire_keys.h"
#include "platform/automation/localserver/wire_value.h"
#include "platform/automation/program_names.h"
#include "platform/error_texts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <utility>

namespace orbelin::automation {
namespace {

QString OpName(ServerConnection::Op op)
{
    switch (op) {
    case ServerConnection::Op::Get:
        return wire::kGet;
    case ServerConnection::Op::Put:
        return wire::kPut;
    case ServerConnection::Op::Call:
        return wire::kCall;
    }
    return {};
}

// The text names the program or its server: it is the whole reason for a job that fails by it.
AutomationError ErrorWithText(const QString& text)
{
    return AutomationError(text.toStdString(), kWholeReason);
}

// Member names match in any case, so "PrintOut" and "PRINTOUT" both count as "printout"; a Get or
// Put of the same name does not.
bool IsCallOf(ServerConnection::Op op, const QString& name, QLatin1StringView member)
{
    return op == ServerConnection::Op::Call && name.compare(member, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::shared_ptr<ServerConnection> ServerConnection::Start(const std::u16string& progId, const ServerCommand& command,
                                                          ServerProcess::Role role, const QString& spareDocument)
{
    QString failure;
    std::unique_ptr<ServerProcess> process = ServerProcess::Start(command, role, failure, spareDocument);
    if (!process)
        throw ErrorWithText(
            OfficeServerTexts::tr("%1 cannot be started (the automation server “%2” failed to "
                                  "start: %3).")
                .arg(ErrorTexts::tr(ProgramNameOf(progId)), QString::fromStdU16String(progId), failure));
    // The constructor is private, which rules out std::make_shared; a shared owner must exist
    // before Object() calls shared_from_this().
    return std::shared_ptr<ServerConnection>(new ServerConnection(progId, std::move(process)));
}

ServerConnection::ServerConnection(std::u16string progId, std::unique_ptr<ServerProcess> process)
    : progId_(std::move(progId)), process_(std::move(process))
{}

ServerConnection::~ServerConnection() = default;

std::shared_ptr<RemoteObject> ServerConnection::Object(int32_t handle)
{
    // The same handle maps to the same reference, so release is sent only when the last copy goes.
    std::weak_ptr<RemoteObject>& slot = objects_[handle];
    std::shared_ptr<RemoteObject> object = slot.lock();
    if (!object) {
        // The map keeps only a weak reference: a strong one would hold the object, and through it
        // this connection, for good.
        object = std::make_shared<RemoteObject>(shared_from_this(), handle);
        slot = object;
    }
    return object;
}

Variant ServerConnection::Request(Op op, int32_t handle, const std::u16string& name, const Arguments& args)
{
    if (!alive())
        throw Gone();
    // A handle means something only to the server that issued it, so a foreign object gets none
    // and ToWire() throws. That happens before Exchange(), so nothing has been sent and the
    // connection stays usable.
    const HandleOf handleOf = [this](const DispatchObject& object) -> std::optional<int32_t> {
        const auto* remote = dynamic_cast<const RemoteObject*>(&object);
        if (remote == nullptr || !remote->BelongsTo(*this))
            return std::nullopt;
        return remote->handle();
    };
    QJsonArray wireArgs;
    for (const Variant& arg : args)
        wireArgs.append(ToWire(arg, handleOf));

    const QString member = QString::fromStdU16String(name);
    const QJsonObject reply = Exchange(
        {{wire::kOp, OpName(op)}, {wire::kObject, qint64{handle}}, {wire::kName, member}, {wire::kArgs, wireArgs}});
    const std::optional<Variant> result =
        ReplyValue(reply, QString::fromStdU16String(progId_), member,
                   [this](int32_t h) { return Variant(std::static_pointer_cast<DispatchObject>(Object(h))); });
    if (!result)
        Fail(OfficeServerTexts::tr("it sent a value of an unknown kind"));
    if (onNotice_ && reply.contains(wire::kNotice))
        if (const QString notice = NoticeText(reply.value(wire::kNotice).toObject()); !notice.isEmpty())
            onNotice_(notice);
    if (onSpooled_)
        if (std::vector<model::SpooledJob> jobs = SpooledJobs(reply); !jobs.empty())
            onSpooled_(std::move(jobs));
    // The process is not killed here: with a reason set, later requests throw, Release() sends
    // nothing, and the server is stopped when the connection is destroyed.
    if (IsCallOf(op, member, QLatin1StringView("quit")))
        goneReason_ = OfficeServerTexts::tr("it has quit");
    // The callback is cleared before it runs, so it fires once even if it prints through this
    // connection itself.
    if (onFirstPrint_ && IsCallOf(op, member, QLatin1StringView("printout")))
        std::exchange(onFirstPrint_, nullptr)();
    return *result;
}

void ServerConnection::Release(int32_t handle) noexcept
{
    try {
        // Done before the alive() check so that entries of a dead server go too; a slot that
        // Object() has filled again is not expired and stays.
        const auto slot = objects_.find(handle);
        if (slot != objects_.end() && slot->second.expired())
            objects_.erase(slot);
        if (!alive())
            return;
        // The reply is discarded but must be read, or the next request would find it in place of
        // its own.
        Exchange({{wire::kOp, wire::kRelease}, {wire::kObject, qint64{handle}}});
    } catch (...) {
        // A release cannot fail in a way that the holder of the reference could act on.
    }
}

QJsonObject ServerConnection::Exchange(QJsonObject request)
{
    const qint64 id = nextId_++;
    request.insert(wire::kId, id);
    // Compact JSON holds no raw line break, since one inside a string is escaped, so the request
    // stays the single line that WriteLine() ends.
    process_->WriteLine(QJsonDocument(request).toJson(QJsonDocument::Compact));

    QString failure;
    // WriteLine() only queues, so a server that has already exited is noticed here.
    const std::optional<QByteArray> line = process_->ReadLine(failure);
    if (!line)
        Fail(failure);
    std::optional<QJsonObject> reply = ParseReplyLine(*line, id, failure);
    if (!reply)
        Fail(failure);
    return std::move(*reply);
}

void ServerConnection::Fail(const QString& reason)
{
    // Stored before Gone() reads it: "it crashed" ends up in the message as "is gone (it
    // crashed)".
    goneReason_ = reason;
    // A server that broke the protocol cannot be trusted with more requests, or with its own exit.
    process_->Kill();
    throw Gone();
}

AutomationError ServerConnection::Gone() const
{
    return ErrorWithText(OfficeServerTexts::tr("Automation server \"%1\" is gone (%2).")
                             .arg(QString::fromStdU16String(progId_), GoneReason()));
}

}  // namespace orbelin::automation
