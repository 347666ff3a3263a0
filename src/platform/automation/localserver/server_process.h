#pragma once
// One running automation server: its pipes, read and written a line at a time.
#include "platform/automation/localserver/automation_registry.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orbelin::automation {

class ServerProcess {
public:
    // A reply line may be this long; a longer one means the server is broken.
    static constexpr qsizetype kMaxLineBytes = qsizetype{64} * 1024 * 1024;

    // A spare gets wire::kSpareVariable in its environment.
    enum class Role { Created, Spare };

    // Starts the server with stdin and stdout as pipes and stderr shared with ours; a spare is
    // told the type of the document it will open first when `spareDocument` names one. On
    // failure returns nothing and sets failure to the reason.
    static std::unique_ptr<ServerProcess> Start(const ServerCommand& command, Role role, QString& failure,
                                                const QString& spareDocument = {});

    ~ServerProcess();  // Stop()
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Queues the line; a server that has gone shows when the reply is read.
    void WriteLine(const QByteArray& line);
    // Blocks until a whole line has arrived and returns it without its end. Returns nothing when
    // the output ended or the server sent more than kMaxLineBytes, with the reason in failure.
    std::optional<QByteArray> ReadLine(QString& failure);
    // Why the server was ended while the program waited for nothing from it (it sent more than
    // kMaxLineBytes unasked); empty while it was not.
    const QString& Overflow() const { return overflow_; }

    // Still running and not ended for flooding us; notices an exit that no event has reported yet.
    bool Running();

    // Runs every few milliseconds while a reply is awaited, in every server; nothing by default.
    // It lets a window paint and answer while an office suite works, so it must not send a
    // request; the one server it may end is the awaited one, through EndAwaited().
    static void SetReplyWaitHook(std::function<void()> hook);
    // Ends the server whose reply is awaited now, if any (the user cuts the job in progress
    // short): told to end, it removes its private files and exits at once; it is killed when it
    // has not exited within a moment. The wait then fails as for a server that has gone. Returns
    // whether a reply was awaited.
    static bool EndAwaited() noexcept;

    // Ends the server now.
    void Kill() noexcept;
    // Closes its stdin, which tells it to release everything and exit; kills it when it has not
    // exited after a few seconds.
    void Stop() noexcept;
    // Ends a spare that was sent no request: closing its stdin ends it at once, also while its
    // office suite still starts, so it is killed when it has not exited within a moment. Returns
    // whether it exited by itself.
    bool EndSpare() noexcept;

private:
    ServerProcess() = default;
    // Takes what the server wrote; ends a server that has more than kMaxLineBytes unread.
    void Collect();
    // Waits for output, running the reply-wait hook meanwhile; false when the output ended.
    bool WaitForOutput();
    QString EndOfOutputReason();

    QProcess process_;
    QByteArray pending_;     // read but not yet returned
    qsizetype scanned_ = 0;  // bytes of pending_ known to hold no line end
    bool awaitingReply_ = false;
    QString overflow_;
};

}  // namespace orbelin::automation
