#pragma once
// The identifiers the recording server answers to, and its registration as their local server.
// Shared by the server (--register, --unregister) and the tests, which register it with the
// options each test needs. Meant for a Wine prefix or a test machine: the identifiers are those of
// Microsoft Office and WPS Office, so registering it hides a real installation's.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace orbelin::recorder {

struct Identity {
    const wchar_t* progId;
    CLSID clsid;
};

// Each identifier has a class of its own: the server then knows which one it was created as.
extern const std::array<Identity, 6> kIdentities;

// Writes each identifier's class with `server` as its local server, started with
// "--as <identifier>" and `options`. Empty on success, else what failed.
std::wstring RegisterRecorder(const std::wstring& server, const std::vector<std::wstring>& options);
// Removes what RegisterRecorder wrote; classes that are not there are no failure.
std::wstring UnregisterRecorder();

// `argument` quoted for a command line as CommandLineToArgvW reads it back.
std::wstring QuotedArgument(const std::wstring& argument);

}  // namespace orbelin::recorder
