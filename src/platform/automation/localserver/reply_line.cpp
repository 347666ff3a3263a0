#include "platform/automation/localserver/reply_line.h"

#include "platform/automation/localserver/office_server_texts.h"
#include "platform/automation/localserver/reason_text.h"
#include "platform/automation/localserver/wire_keys.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <limits>

namespace orbelin::automation {
namespace {

// A destination name as CUPS accepts one for a queue: at most 127 bytes, no blanks or controls,
// none of / \ ? ' " # @. A name that no queue can have is never asked about.
bool IsQueueName(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    if (bytes.isEmpty() || bytes.size() > 127)
        return false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f || QByteArrayView("/\\?'\"#@").contains(c))
            return false;
    }
    return true;
}

std::optional<model::SpooledJob> SpooledJobOf(const QJsonValue& entry)
{
    const QJsonObject job = entry.toObject();
    const QString printer = job.value(wire::kSpooledPrinter).toString();
    const qint64 id = job.value(wire::kSpooledJob).toInteger(0);
    if (!entry.isObject() || !IsQueueName(printer) || id < 1 || id > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return model::SpooledJob{printer.toStdU16String(), static_cast<int32_t>(id)};
}

}  // namespace

std::optional<QJsonObject> ParseReplyLine(const QByteArray& line, qint64 id, QString& violation)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        violation = OfficeServerTexts::tr("it sent a reply that is not a JSON object");
        return std::nullopt;
    }
    QJsonObject reply = document.object();
    if (reply.value(wire::kId).toInteger(-1) != id) {
        violation = OfficeServerTexts::tr("it answered request %1 with another id").arg(id);
        return std::nullopt;
    }
    if (!reply.contains(wire::kResult) && !reply.contains(wire::kError)) {
        violation = OfficeServerTexts::tr("it sent a reply with neither result nor error");
        return std::nullopt;
    }
    return reply;
}

std::optional<Variant> ReplyValue(const QJsonObject& reply, const QString& progId, const QString& member,
                                  const ObjectFor& objectFor)
{
    if (reply.contains(wire::kError)) {
        // Worded by the program when the server says why; its own text otherwise.
        if (const QString worded = ReasonText(reply.value(wire::kReason).toObject()); !worded.isEmpty())
            throw AutomationError(worded.toStdString(), kWholeReason);
        QString text = reply.value(wire::kError).toString();
        // The user's message ends at a NUL: a text that starts with one would show nothing.
        if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
            text.truncate(nul);
        throw AutomationError(
            (text.isEmpty()
                 ? OfficeServerTexts::tr("Automation server \"%1\" reports that \"%2\" failed.").arg(progId, member)
                 : text)
                .toStdString());
    }
    return FromWire(reply.value(wire::kResult), objectFor);
}

std::vector<model::SpooledJob> SpooledJobs(const QJsonObject& reply)
{
    if (!reply.contains(wire::kResult) || reply.contains(wire::kError) || !reply.value(wire::kSpooled).isArray())
        return {};
    std::vector<model::SpooledJob> jobs;
    for (const QJsonValue& entry : reply.value(wire::kSpooled).toArray()) {
        std::optional<model::SpooledJob> job = SpooledJobOf(entry);
        // One entry the program cannot read makes the others doubtful too.
        if (!job)
            return {};
        jobs.push_back(std::move(*job));
    }
    return jobs;
}

}  // namespace orbelin::automation
