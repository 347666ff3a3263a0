#include "platform/automation/localserver/server_process.h"

#include <memory>

namespace orbelin::automation {
namespace {

constexpr int kExitGraceMs = 5000;

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::Start(const ServerCommand& command, QString& failure) {
    std::unique_ptr<ServerProcess> server(new ServerProcess);
    QProcess& process = server->process_;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(-1)) {
        failure = command.program + QStringLiteral(": ") + process.errorString();
        return nullptr;
    }
    return server;
}

ServerProcess::~ServerProcess() { Stop(); }

void ServerProcess::WriteLine(const QByteArray& line) {
    process_.write(line);
    process_.write("\n", 1);
}

std::optional<QByteArray> ServerProcess::ReadLine(QString& failure) {
    for (;;) {
        const qsizetype end = pending_.indexOf('\n', scanned_);
        if (end >= 0) {
            QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            scanned_ = 0;
            if (line.endsWith('\r')) line.chop(1);
            return line;
        }
        scanned_ = pending_.size();
        if (pending_.size() > kMaxLineBytes) {
            failure = QStringLiteral("it sent a reply longer than 64 MiB");
            return std::nullopt;
        }
        // Also hands the queued request over to the server while it waits.
        if (process_.bytesAvailable() == 0 && !process_.waitForReadyRead(-1) && process_.bytesAvailable() == 0) {
            failure = EndOfOutputReason();
            return std::nullopt;
        }
        pending_ += process_.readAll();
    }
}

QString ServerProcess::EndOfOutputReason() {
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(kExitGraceMs))
        return QStringLiteral("its output ended");
    if (process_.exitStatus() == QProcess::CrashExit) return QStringLiteral("it crashed");
    return QStringLiteral("it exited with code %1").arg(process_.exitCode());
}

void ServerProcess::Kill() noexcept {
    pending_ = QByteArray();  // up to a whole over-long line
    scanned_ = 0;
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(-1);
}

void ServerProcess::Stop() noexcept {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kExitGraceMs)) Kill();
}

}  // namespace orbelin::automation
