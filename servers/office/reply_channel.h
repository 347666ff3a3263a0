#pragma once
// Where replies go. LibreOffice and the libraries it loads may print to standard output; the
// replies keep the original descriptor to themselves, and standard output becomes standard
// error, the server's log.
#include <QByteArray>

namespace orbelin::office {

class ReplyChannel {
public:
    // Takes standard output over; returns a channel that writes nowhere when that fails.
    static ReplyChannel TakeOverStandardOutput();

    // One line; false when the client is gone.
    bool WriteLine(const QByteArray& line);
    // Where the replies go (-1: nowhere), for a reply written by a watch (busy_watch.h).
    int descriptor() const { return descriptor_; }

private:
    explicit ReplyChannel(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace orbelin::office
