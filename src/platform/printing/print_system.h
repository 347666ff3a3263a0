#pragma once
// Whether the CUPS scheduler is there at all. libcups cannot tell: with no scheduler it reports
// "No default destination." as a scheduler without one does, and a job it could not hand over
// with errno's text, as an internal error. A failed print is asked this afterwards, so that the
// user reads why. Header only: the program and the office server share it.
#include <cups/cups.h>

namespace orbelin::printing {

// True when the scheduler this process prints through (cupsServer(): CUPS_SERVER, client.conf's
// ServerName, else the local socket) takes a connection. A scheduler that takes it and then does
// not answer counts as reachable.
inline bool PrintSystemReachable()
{
    constexpr int kConnectBoundMs = 5000;
    http_t* connection =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectBoundMs, nullptr);
    if (connection == nullptr)
        return false;
    httpClose(connection);
    return true;
}

}  // namespace orbelin::printing
