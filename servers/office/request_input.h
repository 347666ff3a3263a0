#pragma once
// The requests as a stream read from standard input, which also ends once the server has been
// told to end by a signal (ending_signals.h).
#include <array>
#include <streambuf>

namespace orbelin::office {

class RequestInput : public std::streambuf {
protected:
    int_type underflow() override;

private:
    std::array<char, 64 * 1024> buffer_{};
};

}  // namespace orbelin::office
