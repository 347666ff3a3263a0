/*
 * Reads the command line into RecorderOptions in one pass, stopping at the first error. Beside the
 * parsed values it builds serverArguments, the list that registration writes into the command COM
 * later runs, so the same parser reads those options again in the server process. Member names are
 * folded by Key on the way in, and lookups must fold theirs likewise.
 */
#include "recorder_options.h"

#include <windows.h>

namespace orbelin::recorder {
namespace {

// The server runs in a directory of COM's choosing: the log is named in full.
std::wstring FullPath(const std::wstring& path)
{
    // Without a buffer the call returns the size including the terminator, with one it returns the
    // length without it: 11 and then 10 for C:\log.txt. The resize below thus trims the
    // terminator. A path that cannot be resolved is used as given.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

}  // namespace

std::wstring RecorderOptions::Key(const std::wstring& member)
{
    // Folds a copy in place, so "Documents" and "DOCUMENTS" both give "documents".
    std::wstring key = member;
    if (!key.empty())
        CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

std::optional<RecorderOptions> ParseRecorderOptions(const std::vector<std::wstring>& arguments, std::wstring& error)
{
    RecorderOptions options;
    // Points into the local options, so an option that takes one member name needs only an entry
    // here.
    const std::map<std::wstring, std::set<std::wstring>*> memberSets{
        {L"--fail", &options.failMembers},
        {L"--empty", &options.emptyMembers},
        {L"--die-on", &options.dieMembers},
    };
    auto& kept = options.serverArguments;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        const size_t valuesNeeded = argument == L"--result-on"                                                  ? 2
                                    : argument == L"--as" || argument == L"--log" || memberSets.count(argument) ? 1
                                                                                                                : 0;
        // Guarantees that the increments below stay in range. With three arguments and --log as
        // the last, 2 + 1 >= 3 is an error; an option without values never fails this test.
        if (i + valuesNeeded >= arguments.size()) {
            error = argument + L" needs a value";
            return std::nullopt;
        }
        if (argument == L"-Embedding" || argument == L"/Embedding" || argument == L"-Automation" ||
            argument == L"/Automation") {
            // COM's own.
        } else if (argument == L"--register") {
            options.mode = RecorderOptions::Mode::Register;
        } else if (argument == L"--unregister") {
            options.mode = RecorderOptions::Mode::Unregister;
        } else if (argument == L"--as") {
            // Not kept for registration, which writes an --as of its own for each identifier.
            options.identity = arguments[++i];
        } else if (argument == L"--fail-create") {
            options.failCreate = true;
            kept.push_back(argument);
        } else if (argument == L"--log") {
            options.logPath = FullPath(arguments[++i]);
            // The full path is kept rather than the one given, since the server would resolve a
            // relative one against another directory.
            kept.insert(kept.end(), {argument, options.logPath});
        } else if (argument == L"--result-on") {
            const std::wstring& member = arguments[++i];
            // Must be a separate statement from the one above, so that the member is read before
            // the value.
            const std::wstring& value = arguments[++i];
            std::string json(
                static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()),
                                                        nullptr, 0, nullptr, nullptr)),
                '\0');
            WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), json.data(),
                                static_cast<int>(json.size()), nullptr, nullptr);
            // A repeated member replaces its earlier value. The list below keeps both pairs in
            // order, so the server arrives at the same result. The JSON itself is not checked
            // here.
            options.results[RecorderOptions::Key(member)] = json;
            kept.insert(kept.end(), {argument, member, value});
        } else if (const auto set = memberSets.find(argument); set != memberSets.end()) {
            set->second->insert(RecorderOptions::Key(arguments[++i]));
            // The index already stands on the value, which is kept in its original spelling and
            // folded again by the server.
            kept.insert(kept.end(), {argument, arguments[i]});
        } else {
            error = L"unknown option " + argument;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace orbelin::recorder
