#include "platform/automation/localserver/server_process.h"

#include "platform/automation/localserver/office_server_texts.h"
#include "platform/automation/localserver/wire_keys.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

namespace orbelin::automation {
namespace {

constexpr int kExitGraceMs = 5000;
// A spare without a request removes its directory and exits without waiting for its office
// suite: well under 0.1 s on an idle machine, up to 0.5 s seen on a loaded one. Only a spare
// that is broken waits this long.
constexpr int kSpareExitGraceMs = 2000;
// Often enough for a window to follow a resize or an exposure smoothly.
constexpr int kReplyWaitHookMs = 50;

std::function<void()>& ReplyWaitHook()
{
    static std::function<void()> hook;
    return hook;
}

// The server whose reply ReadLine() waits for.
ServerProcess* awaited = nullptr;

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::Start(const ServerCommand& command, Role role, QString& failure,
                                                    const QString& spareDocument)
{
    std::unique_ptr<ServerProcess> server(new ServerProcess);
    QProcess& process = server->process_;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QLatin1StringView(wire::kSpareVariable));
    environment.remove(QLatin1StringView(wire::kSpareDocumentVariable));
    if (role == Role::Spare) {
        environment.insert(QLatin1StringView(wire::kSpareVariable), QStringLiteral("1"));
        if (!spareDocument.isEmpty())
            environment.insert(QLatin1StringView(wire::kSpareDocumentVariable), spareDocument);
    }
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // QProcess reads the server's output whenever the event loop runs, as it does between the
    // jobs of a batch and while a server is held between batches, and would keep all of it.
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [raw = server.get()] { raw->Collect(); });
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(-1)) {
        // Qt names the system call that failed ("execve: No such file or directory"): the user
        // needs the program and the system's words, not the call.
        QString reason = process.errorString();
        if (const QString call = QStringLiteral("execve: "); reason.startsWith(call))
            reason.remove(0, call.size());
        failure = command.program + QStringLiteral(": ") + reason;
        return nullptr;
    }
    return server;
}

ServerProcess::~ServerProcess()
{
    Stop();
}

void ServerProcess::WriteLine(const QByteArray& line)
{
    process_.write(line);
    process_.write("\n", 1);
}

std::optional<QByteArray> ServerProcess::ReadLine(QString& failure)
{
    awaitingReply_ = true;
    struct Done {
        bool& awaiting;
        ServerProcess* previous;
        ~Done()
        {
            awaiting = false;
            awaited = previous;
        }
    } done{awaitingReply_, std::exchange(awaited, this)};
    for (;;) {
        if (!overflow_.isEmpty()) {
            failure = overflow_;
            return std::nullopt;
        }
        const qsizetype end = pending_.indexOf('\n', scanned_);
        if (end >= 0) {
            QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            scanned_ = 0;
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        scanned_ = pending_.size();
        // Also hands the queued request over to the server while it waits.
        if (process_.bytesAvailable() == 0 && !WaitForOutput() && process_.bytesAvailable() == 0) {
            failure = EndOfOutputReason();
            return std::nullopt;
        }
        Collect();
    }
}

void ServerProcess::SetReplyWaitHook(std::function<void()> hook)
{
    ReplyWaitHook() = std::move(hook);
}

bool ServerProcess::EndAwaited() noexcept
{
    if (awaited == nullptr)
        return false;
    QProcess& process = awaited->process_;
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(kSpareExitGraceMs)) {
            process.kill();
            process.waitForFinished(-1);
        }
    }
    return true;
}

bool ServerProcess::WaitForOutput()
{
    const std::function<void()> hook = ReplyWaitHook();
    if (!hook)
        return process_.waitForReadyRead(-1);
    for (;;) {
        if (process_.waitForReadyRead(kReplyWaitHookMs) || process_.bytesAvailable() > 0)
            return true;
        if (process_.state() == QProcess::NotRunning)
            return false;
        // The hook's events may hand the reply to Collect(): then it is in pending_ already.
        const qsizetype pending = pending_.size();
        hook();
        if (pending_.size() != pending || !overflow_.isEmpty() || process_.bytesAvailable() > 0)
            return true;
    }
}

void ServerProcess::Collect()
{
    if (!overflow_.isEmpty()) {
        process_.readAll();  // what a broken server still had in the pipe
        return;
    }
    pending_ += process_.readAll();
    if (pending_.size() <= kMaxLineBytes)
        return;
    overflow_ = awaitingReply_ ? OfficeServerTexts::tr("it sent a reply longer than 64 MiB")
                               : OfficeServerTexts::tr("it sent more than 64 MiB that no request asked for");
    pending_ = QByteArray();
    scanned_ = 0;
    // Reaped by Kill() or Stop(): waiting here could be inside one of QProcess's own waits.
    process_.kill();
}

QString ServerProcess::EndOfOutputReason()
{
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(kExitGraceMs))
        return OfficeServerTexts::tr("its output ended");
    if (process_.exitStatus() == QProcess::CrashExit)
        return OfficeServerTexts::tr("it crashed");
    return OfficeServerTexts::tr("it exited with code %1").arg(process_.exitCode());
}

bool ServerProcess::Running()
{
    if (process_.state() == QProcess::Running)
        process_.waitForFinished(0);
    return process_.state() == QProcess::Running && overflow_.isEmpty();
}

void ServerProcess::Kill() noexcept
{
    pending_ = QByteArray();  // up to a whole over-long line
    scanned_ = 0;
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(-1);
}

void ServerProcess::Stop() noexcept
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kExitGraceMs))
        Kill();
}

bool ServerProcess::EndSpare() noexcept
{
    if (process_.state() == QProcess::NotRunning)
        return true;
    process_.closeWriteChannel();
    if (process_.waitForFinished(kSpareExitGraceMs))
        return true;
    Kill();
    return false;
}

}  // namespace orbelin::automation
