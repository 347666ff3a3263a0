#pragma once
// SIGTERM, SIGINT and SIGHUP end the server as when its input closes: the documents close,
// LibreOffice shuts down and the session directory goes. Their handler only makes a descriptor
// readable, which the request input watches; a signal during a request or LibreOffice's start
// takes effect when the server next waits for a request.
namespace orbelin::office {

// Installs the handler. LibreOffice installs its own while it starts (it exits with 255 at once
// and leaves the session directory behind): called again once it has started.
void CatchEndingSignals();

// The end of the process that started the server is an ending signal too (SIGTERM through
// PR_SET_PDEATHSIG): a server whose program was killed ends instead of being left behind.
void EndWithParent();

// Readable once one of the signals has come; -1 when no pipe could be made.
int EndingSignalDescriptor();

}  // namespace orbelin::office
