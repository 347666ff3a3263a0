#pragma once
// An automation server for tests: it records every request in a log file and answers as its
// options say, so tests can assert the exact calls a client makes through real pipes.
#include "recording_options.h"

#include <QFile>
#include <QJsonObject>
#include <QSet>

class RecordingServer {
public:
    explicit RecordingServer(RecordingOptions options);

    // Serves requests from stdin until it closes or a member ends the server; returns the exit code.
    int Run();

private:
    // Nothing while the server goes on, else the exit code.
    std::optional<int> Serve(const QByteArray& line);
    std::optional<int> ServeMember(qint64 id, const QString& op, qint64 object, const QJsonObject& request);
    void ServeRelease(qint64 id, qint64 object);

    void Log(const QByteArray& line);
    void Reply(const QByteArray& line);
    void ReplyResult(qint64 id, const QJsonValue& result);
    void ReplyError(qint64 id, const QString& text);
    void Flood();
    void ReplyLong(qint64 id, qint64 bytes);

    RecordingOptions options_;
    QFile log_;
    QSet<qint64> liveObjects_{0};
    qint64 nextObject_ = 1;
};
