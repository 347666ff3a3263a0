// A stand-in for a PDF reader's "print to" command: records the arguments it was started with,
// one a line in UTF-8, in the file its first argument names, then does what
// ORBELIN_PRINTTO_MODE (inherited from the program that started it) asks:
//   (unset)   ends at once with code 0
//   print     prints one page named after the file on the printer of its third argument, as a
//             reader would, then stays 8 s before it ends (a reader that stays open)
//   fail      ends at once with code 3
//
//   printto_recorder RECORD_FILE FILE PRINTER
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

bool PrintPage(const wchar_t* printer, const wchar_t* title)
{
    HDC dc = CreateDCW(L"WINSPOOL", printer, nullptr, nullptr);
    if (!dc)
        return false;
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    const bool printed = StartDocW(dc, &info) > 0 && StartPage(dc) > 0 && Rectangle(dc, 100, 100, 400, 400) &&
                         EndPage(dc) > 0 && EndDoc(dc) > 0;
    DeleteDC(dc);
    return printed;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    FILE* record = _wfopen(argv[1], L"ab");
    if (!record)
        return 2;
    for (int i = 2; i < argc; ++i)
        std::fprintf(record, "%s\n", Utf8(argv[i]).c_str());
    std::fclose(record);

    wchar_t mode[16] = L"";
    GetEnvironmentVariableW(L"ORBELIN_PRINTTO_MODE", mode, 16);
    if (std::wstring(mode) == L"fail")
        return 3;
    if (std::wstring(mode) == L"print") {
        if (argc < 4 || !PrintPage(argv[3], argv[2]))
            return 4;
        Sleep(8000);
    }
    return 0;
}
