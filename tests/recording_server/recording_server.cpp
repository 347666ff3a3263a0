/*
 * Reads one JSON request per line from stdin, logs it, and answers on stdout as the options for
 * the named member say. Run passes each line to Serve, which handles releases and invalid requests
 * and leaves get, put and call to ServeMember. An exit code returned from there travels back
 * through Serve and ends Run; an empty optional keeps the loop going. The set of live object ids
 * ties the calls together: a member call may add an id, a release takes it away, and requests on
 * an id outside the set get an error.
 */
#include "recording_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

namespace {

// With "empty" this gives {"empty":true}, which a client can tell from a created object such as
// {"object":3}.
QJsonObject Marker(const char* key)
{
    return QJsonObject{{QLatin1StringView(key), true}};
}

}  // namespace

RecordingServer::RecordingServer(RecordingOptions options) : options_(std::move(options))
{
    if (!options_.logPath.isEmpty()) {
        log_.setFileName(options_.logPath);
        // A log that cannot be opened does not stop the server: it still answers, and Log drops
        // its lines.
        if (!log_.open(QIODevice::WriteOnly | QIODevice::Append))
            std::cerr << "recording server: cannot open " << options_.logPath.toStdString() << '\n';
    }
}

int RecordingServer::Run()
{
    // A server started ahead of its creation says so, and of which type it was told its first
    // document is ("spare (docx) label"), so that tests see when spares start and for what.
    const bool spare = qEnvironmentVariable("ORBELIN_AUTOMATION_SPARE") == QLatin1String("1");
    const QString document = qEnvironmentVariable("ORBELIN_AUTOMATION_SPARE_DOCUMENT");
    const QString role = !spare               ? QStringLiteral("start")
                         : document.isEmpty() ? QStringLiteral("spare")
                                              : QStringLiteral("spare (%1)").arg(document);
    // Without labels the format leaves a space at the end, which trimmed removes: "start " is
    // logged as "start".
    Log(QStringLiteral("%1 %2").arg(role, options_.rest.join(u' ')).trimmed().toUtf8());
    std::string line;
    while (std::getline(std::cin, line)) {
        if (const std::optional<int> exitCode = Serve(QByteArray::fromStdString(line)))
            return *exitCode;
    }
    // Reached only when stdin ends, so the log tells a closed pipe from a server ended by quit or
    // by an option.
    Log("eof");
    return 0;
}

std::optional<int> RecordingServer::Serve(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    const QJsonObject request = document.object();
    // A line that is not a JSON object gives an empty request: id and object become -1 and op is
    // empty, so it ends in the invalid branch below and is answered with id -1.
    const qint64 id = request.value(QLatin1StringView("id")).toInteger(-1);
    const QString op = request.value(QLatin1StringView("op")).toString();
    const qint64 object = request.value(QLatin1StringView("obj")).toInteger(-1);
    if (op == QLatin1StringView("release")) {
        Log(QByteArray::number(object) + " release");
        ServeRelease(id, object);
        return std::nullopt;
    }
    if (op != QLatin1StringView("get") && op != QLatin1StringView("put") && op != QLatin1StringView("call")) {
        Log("invalid " + line);
        ReplyError(id, QStringLiteral("invalid request"));
        return std::nullopt;
    }
    return ServeMember(id, op, object, request);
}

std::optional<int> RecordingServer::ServeMember(qint64 id, const QString& op, qint64 object, const QJsonObject& request)
{
    const QString name = request.value(QLatin1StringView("name")).toString();
    const QJsonArray args = request.value(QLatin1StringView("args")).toArray();
    // Logged before the object check, the delay and the exits, so the log also holds calls on dead
    // objects and the call that ended the server.
    Log(QByteArray::number(object) + ' ' + op.toUtf8() + ' ' + name.toUtf8() + ' ' +
        QJsonDocument(args).toJson(QJsonDocument::Compact));

    const QString key = RecordingOptions::Key(name);
    if (!liveObjects_.contains(object)) {
        ReplyError(id, QStringLiteral("no object %1").arg(object));
        return std::nullopt;
    }
    // The delay comes before the other options are looked at, so it combines with them: a member
    // can wait and then fail, or wait and then exit.
    if (options_.delays.contains(key))
        QThread::msleep(static_cast<unsigned long>(options_.delays.value(key)));
    if (options_.dieMembers.contains(key))
        return 3;
    if (options_.cutMembers.contains(key)) {
        const QByteArray whole =
            QJsonDocument(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("result"), true}})
                .toJson(QJsonDocument::Compact);
        // No newline follows, so the client sees an unfinished line and then the end of the
        // stream. For id 7 the whole reply has 22 characters and the first 11 are sent:
        // {"id":7,"re
        std::cout << whole.left(whole.size() / 2).toStdString() << std::flush;
        return 5;
    }
    // The first match wins, so a member named by several options follows the earliest branch.
    // Scripted replies also come before quit: with --fail quit the server reports the failure and
    // keeps running.
    if (options_.garbageMembers.contains(key)) {
        Reply("this is not JSON");
    } else if (options_.floodMembers.contains(key)) {
        Flood();
        return 4;
    } else if (options_.floodAfterMembers.contains(key)) {
        ReplyResult(id, Marker("empty"));
        Flood();
        return 4;
    } else if (options_.longReplies.contains(key)) {
        ReplyLong(id, options_.longReplies.value(key));
    } else if (options_.results.contains(key)) {
        // The reply is joined as text because the result is never parsed here; going through
        // QJsonDocument could change its spelling or key order.
        Reply(R"({"id":)" + QByteArray::number(id) + R"(,"result":)" + options_.results.value(key) + '}');
    } else if (options_.rawReplies.contains(key)) {
        Reply(options_.rawReplies.value(key));
    } else if (options_.spooledJobs.contains(key)) {
        QJsonArray jobs;
        for (const auto& [printer, job] : options_.spooledJobs.value(key))
            jobs.append(QJsonObject{{QStringLiteral("printer"), printer}, {QStringLiteral("job"), job}});
        Reply(QJsonDocument(QJsonObject{{QStringLiteral("id"), id},
                                        {QStringLiteral("result"), Marker("empty")},
                                        {QStringLiteral("spooled"), jobs}})
                  .toJson(QJsonDocument::Compact));
    } else if (options_.failMembers.contains(key)) {
        ReplyError(id, name + QStringLiteral(" failed"));
    } else if (op == QLatin1StringView("call") && key == QLatin1StringView("quit")) {
        // The reply is flushed before the exit code goes back, so the client gets its answer
        // before the server ends. A get of the same name does not come here.
        ReplyResult(id, Marker("empty"));
        return 0;
    } else if (op == QLatin1StringView("put") || options_.emptyMembers.contains(key)) {
        ReplyResult(id, Marker("empty"));
    } else if (options_.echoMembers.contains(key)) {
        ReplyResult(id, args.isEmpty() ? QJsonValue(Marker("empty")) : args.first());
    } else {
        // Any other get or call makes a new object. Ids only grow and are not reused, so a call on
        // a released object cannot reach a later one.
        const qint64 created = nextObject_++;
        liveObjects_.insert(created);
        ReplyResult(id, QJsonObject{{QStringLiteral("object"), created}});
    }
    return std::nullopt;
}

void RecordingServer::ServeRelease(qint64 id, qint64 object)
{
    // Object 0 is live from the start and cannot be released; testing it first keeps remove from
    // taking it out. A second release of the same id finds nothing to remove and gets the error.
    if (object == 0 || !liveObjects_.remove(object)) {
        ReplyError(id, QStringLiteral("no object %1 to release").arg(object));
        return;
    }
    ReplyResult(id, Marker("empty"));
}

void RecordingServer::Log(const QByteArray& line)
{
    if (!log_.isOpen())
        return;
    // One write per line: several servers may append to the same log.
    log_.write(line + '\n');
    // Requests are logged before they are answered, so with this flush a client that has its reply
    // finds the line already in the file.
    log_.flush();
}

void RecordingServer::Reply(const QByteArray& line)
{
    // Without the flush the reply could stay in the buffer while the client waits for it and the
    // server waits for the next request.
    std::cout << line.toStdString() << '\n' << std::flush;
}

void RecordingServer::ReplyResult(qint64 id, const QJsonValue& result)
{
    Reply(QJsonDocument(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("result"), result}})
              .toJson(QJsonDocument::Compact));
}

void RecordingServer::ReplyError(qint64 id, const QString& text)
{
    Reply(QJsonDocument(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("error"), text}})
              .toJson(QJsonDocument::Compact));
}

void RecordingServer::ReplyLong(qint64 id, qint64 bytes)
{
    // {"id":N,"result":"xxx...x"}: a valid reply, as long as asked, written in pieces.
    const std::string head = "{\"id\":" + std::to_string(id) + ",\"result\":\"";
    const std::string tail = "\"}\n";
    std::cout << head;
    const std::string chunk(64 * 1024, 'x');
    // The length asked for counts head, tail and newline. For id 7 these take 18 + 3 bytes, so 100
    // leaves 79 for the filler; a length below 21 leaves none and the line is 21 bytes long. A
    // failed stream ends the loop early.
    for (qint64 left = std::max<qint64>(bytes - qint64(head.size() + tail.size()), 0); left > 0 && std::cout;) {
        const auto piece = std::min<qint64>(left, qint64(chunk.size()));
        std::cout.write(chunk.data(), static_cast<std::streamsize>(piece));
        left -= piece;
    }
    std::cout << tail << std::flush;
}

void RecordingServer::Flood()
{
    // Holds no newline, so however much is written the client never sees the line end.
    const std::string chunk(64 * 1024, 'x');
    // Ends when the client gives up on the line and kills us, or closes its end.
    while (std::cout.write(chunk.data(), static_cast<std::streamsize>(chunk.size())) && std::cout.flush()) {
    }
}
