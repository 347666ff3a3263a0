#pragma once
// How the server process ends once it has cleaned up after itself.
namespace orbelin::office {

// Ends the process with `code` without running exit handlers or static destructors. Called when
// the documents are closed, LibreOffice has been shut down and the session directory removed:
// LibreOffice's libraries (libuno_cppu among them) register exit handlers and static objects
// that free what threads LibreOffice started, and does not join at shutdown, may still use.
// Running them raced with those threads: the heap was corrupted ("malloc(): unsorted double
// linked list corrupted") and the process aborted with SIGABRT after its work was done. Nothing
// of ours is left for them to do.
[[noreturn]] void EndProcess(int code);

}  // namespace orbelin::office
