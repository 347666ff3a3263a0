#pragma once
// Reading one reply line of the protocol, apart from the pipes, so that what a hostile server
// can send is tested on its own.
#include "model/spooled_job.h"
#include "platform/automation/localserver/wire_value.h"
#include "platform/automation/variant.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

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

// The print system's jobs that a successful reply says its member handed over, in the reply's
// order. None when it names none, and none when what it names is not of the protocol's form
// (not an array of {"printer": a queue name as CUPS gives one, "job": an id from 1 to 2^31 - 1}):
// like a field the program does not know, a field it cannot read fails nothing.
std::vector<model::SpooledJob> SpooledJobs(const QJsonObject& reply);

}  // namespace orbelin::automation
