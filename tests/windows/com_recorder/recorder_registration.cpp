#include "recorder_registration.h"

#include <objbase.h>

namespace orbelin::recorder {

const std::array<Identity, 6> kIdentities{{
    {L"word.Application", {0x739a95c9, 0x10ed, 0x4cba, {0x84, 0x83, 0xbe, 0xa2, 0xfe, 0xb7, 0xe2, 0xa9}}},
    {L"kwps.Application", {0x849b1bfe, 0x07e4, 0x4aec, {0x95, 0x90, 0x78, 0x05, 0x5a, 0x88, 0x95, 0x71}}},
    {L"ket.Application", {0x626f668b, 0xc83e, 0x4dbc, {0xbb, 0x91, 0xfd, 0xe3, 0xd2, 0xe1, 0xc9, 0xe4}}},
    {L"Excel.Application", {0x5a35e832, 0xd406, 0x434c, {0x8d, 0x08, 0x62, 0xe9, 0x13, 0x74, 0x24, 0x9e}}},
    {L"PowerPoint.Application", {0x25222cdf, 0x62f2, 0x4fe1, {0xaa, 0x86, 0xad, 0x8f, 0x0e, 0x32, 0x96, 0x78}}},
    {L"kwpp.Application", {0x91427481, 0xcbe8, 0x4b11, {0xa7, 0x54, 0xae, 0xcd, 0xf0, 0xb7, 0xb9, 0x3c}}},
}};

namespace {

// The machine's classes: Wine's COM does not find local servers among the user's own.
const HKEY kRoot = HKEY_LOCAL_MACHINE;
constexpr wchar_t kClasses[] = L"Software\\Classes\\";

std::wstring ClassText(const CLSID& clsid)
{
    // The text form is 38 characters, braces included, and the terminator makes 39.
    wchar_t text[40];
    StringFromGUID2(clsid, text, 40);
    return text;
}

std::wstring Failure(const std::wstring& what, LSTATUS status)
{
    return what + L": error " + std::to_wstring(status);
}

// Sets the default value of `key` (created when missing), or `name`'s.
std::wstring SetValue(const std::wstring& key, const std::wstring& value, const wchar_t* name = nullptr)
{
    HKEY handle = nullptr;
    // Creates missing parent keys as well and opens a key that exists, so registering again
    // overwrites the earlier values.
    LSTATUS status = RegCreateKeyExW(kRoot, (kClasses + key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, &handle, nullptr);
    if (status != ERROR_SUCCESS)
        return Failure(L"cannot create " + key, status);
    // The size is in bytes and includes the terminator: "abc" takes 8.
    status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS ? L"" : Failure(L"cannot write " + key, status);
}

std::wstring DeleteTree(const std::wstring& key)
{
    const LSTATUS status = RegDeleteTreeW(kRoot, (kClasses + key).c_str());
    // A missing key counts as removed, so unregistering works twice in a row or after a partial
    // registration.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return Failure(L"cannot remove " + key, status);
    return L"";
}

}  // namespace

std::wstring QuotedArgument(const std::wstring& argument)
{
    // Backslashes alone need no quoting, as they are literal unless a quote follows. An empty
    // argument must be quoted or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    // Backslashes are held back until the next character shows whether they precede a quote. Thus
    // a"b becomes "a\"b", and one backslash before a quote becomes three.
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote, where each must be doubled.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring RegisterRecorder(const std::wstring& server, const std::vector<std::wstring>& options)
{
    std::wstring tail;
    for (const std::wstring& option : options)
        tail += L" " + QuotedArgument(option);
    for (const Identity& identity : kIdentities) {
        const std::wstring clsid = ClassText(identity.clsid);
        const std::wstring classKey = L"CLSID\\" + clsid;
        // Gives, for example, "C:\My Tools\rec.exe" --as ket.Application --log C:\t.log. The
        // program is quoted so that a space does not split its path.
        const std::wstring command = QuotedArgument(server) + L" --as " + QuotedArgument(identity.progId) + tail;
        // The five writes all run, in this order, before the loop looks at the first result. A
        // failure ends the function but leaves what was written in place.
        for (const std::wstring& failure :
             {SetValue(identity.progId, L"Orbelin recording automation server"),
              SetValue(std::wstring(identity.progId) + L"\\CLSID", clsid),
              SetValue(classKey, L"Orbelin recording automation server"),
              SetValue(classKey + L"\\ProgID", identity.progId), SetValue(classKey + L"\\LocalServer32", command)})
            if (!failure.empty())
                return failure;
    }
    return L"";
}

std::wstring UnregisterRecorder()
{
    for (const Identity& identity : kIdentities) {
        // Both trees are tried before either result is examined, so a failure on the first does
        // not keep the second. Their subkeys go with them.
        for (const std::wstring& failure :
             {DeleteTree(identity.progId), DeleteTree(L"CLSID\\" + ClassText(identity.clsid))})
            if (!failure.empty())
                return failure;
    }
    return L"";
}

}  // namespace orbelin::recorder
