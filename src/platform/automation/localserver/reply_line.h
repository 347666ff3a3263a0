#pragma once
// Reading one reply line of the protocol, apart from the pipes, so that what a hostile server
// can send is tested on its own.
#include "platform/automation/localserver/wire_value.h"
#include "platform/automation/variant.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace orbelin::automation {

// The reply to request `id`: a JSON object with that id and a "result" or an "error". Nothing
// when the line breaks the protocol, with the reason in `violation`.
std::optional<QJsonObject> ParseReplyLine(const QByteArray& line, qint64 id, QString& violation);

// What a reply to a get, put or call gives its caller. Throws AutomationError for an error reply:
// the program's wording of its reason when it has one the program knows (reason_text.h), else
// the server's text up to a NUL (a text of our own naming the member when that leaves nothing).
// Nothing when the result is no value of the protocol.
std::optional<Variant> ReplyValue(const QJsonObject& reply, const QString& progId, const QString& member,
                                  const ObjectFor& objectFor);

}  // namespace orbelin::automation
