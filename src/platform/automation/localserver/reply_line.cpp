#include "platform/automation/localserver/reply_line.h"

#include "platform/automation/localserver/office_server_texts.h"
#include "platform/automation/localserver/reason_text.h"
#include "platform/automation/localserver/wire_keys.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>

namespace orbelin::automation {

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

}  // namespace orbelin::automation
