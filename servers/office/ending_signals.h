#pragma once
// SIGTERM, SIGINT and SIGHUP end the server as when its input closes: the documents close,
// LibreOffice shuts down and the session directory goes. Their handler only makes a descriptor
// readable, which the request input watches; a signal during a request or LibreOffice's start
// takes effect when the server next waits for a request.
#include <functional>
#include <thread>

namespace orbelin::office {

// Installs the handler. LibreOffice installs its own while it starts (it exits with 255 at once
// and leaves the session directory behind): called again once it has started.
void CatchEndingSignals();

// The end of the process that started the server is an ending signal too (SIGTERM through
// PR_SET_PDEATHSIG): a server whose program was killed ends instead of being left behind.
void EndWithParent();

// Readable once one of the signals has come; -1 when no pipe could be made.
int EndingSignalDescriptor();

// Starts a thread with the ending signals blocked, so that they go to the threads that wait for
// them with the handler, never to it (a watch thread of the server's own).
std::thread StartWithEndingSignalsBlocked(std::function<void()> work);

}  // namespace orbelin::office
