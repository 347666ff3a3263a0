#pragma once
// What the recording server is told on its command line (the one its registration gives COM, or
// the one it is run with to register itself).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orbelin::recorder {

struct RecorderOptions {
    enum class Mode { Serve, Register, Unregister };
    Mode mode = Mode::Serve;
    std::wstring identity;                        // --as ID: the identifier it was created as
    std::wstring logPath;                         // --log FILE: one JSON line per event, appended
    std::set<std::wstring> failMembers;           // --fail NAME: the call fails with "NAME failed"
    std::set<std::wstring> emptyMembers;          // --empty NAME: returns nothing instead of a new object
    std::set<std::wstring> dieMembers;            // --die-on NAME: the server ends in the call, with 3
    std::map<std::wstring, std::string> results;  // --result-on NAME JSON: returns the JSON scalar
    bool failCreate = false;                      // --fail-create: the class factory refuses
    std::vector<std::wstring> serverArguments;    // the options above as given, for --register

    // Member names are kept folded: members compare without regard to case, as Office's do.
    static std::wstring Key(const std::wstring& member);
};

// Nothing when the command line is wrong; the reason is then in error. COM's own "-Embedding"
// is accepted and ignored.
std::optional<RecorderOptions> ParseRecorderOptions(const std::vector<std::wstring>& arguments, std::wstring& error);

}  // namespace orbelin::recorder
