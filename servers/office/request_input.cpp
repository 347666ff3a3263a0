#include "request_input.h"

#include "ending_signals.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace orbelin::office {

RequestInput::int_type RequestInput::underflow()
{
    const int ending = EndingSignalDescriptor();
    for (;;) {
        pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {ending, POLLIN, 0}};
        // Without an ending descriptor only the first entry is polled, and the wait has no
        // timeout.
        if (::poll(watched, ending >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return traits_type::eof();
        }
        // Told to end: requests still in the pipe are not served, as after a kill.
        if (ending >= 0 && (watched[1].revents & POLLIN) != 0)
            return traits_type::eof();
        const ssize_t got = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return traits_type::eof();
        // The read may have returned less than a full buffer, so the readable range ends after
        // `got` bytes.
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(buffer_[0]);
    }
}

}  // namespace orbelin::office
