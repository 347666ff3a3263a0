// Prints PDF files through the program's PDF copy (PrintPdfCopy) under Wine, and registers or
// removes the recording "print to" handler for .pdf files in the user's classes
// (HKCU\Software\Classes), as a PDF reader's installer does. Wine 8's HKEY_CLASSES_ROOT shows
// the machine's classes alone, not the user's over them as Windows does: where it does not show
// the user's handler, the verb is added to the machine's own class of .pdf files too (and
// removed again). One fact a line on standard output, for the checker on the Linux side.
//
//   pdf_print_cases register RECORDER_EXE RECORD_FILE
//   pdf_print_cases unregister
//   pdf_print_cases print PDF_FILE          -> "printed in N ms" or "failed <reason>"
#include "platform/printing/pdf_file_print.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr wchar_t kClasses[] = L"Software\\Classes\\";
constexpr wchar_t kProgId[] = L"OrbelinTest.PdfRecorder";

std::wstring Wide(const char* text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    return wide;
}

bool SetDefault(const std::wstring& key, const std::wstring& value, HKEY root = HKEY_CURRENT_USER)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG set = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return set == ERROR_SUCCESS;
}

// The class that the machine's classes give .pdf files; empty when none.
std::wstring MachinePdfClass()
{
    wchar_t name[256] = L"";
    DWORD size = sizeof name;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.pdf", nullptr, RRF_RT_REG_SZ, nullptr, name, &size) !=
        ERROR_SUCCESS)
        return {};
    return name;
}

bool ClassesRootShowsOurClass()
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kProgId, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

int Register(const char* recorder, const char* record)
{
    const std::wstring command = L"\"" + Wide(recorder) + L"\" \"" + Wide(record) + L"\" \"%1\" \"%2\"";
    const std::wstring verb = L"\\shell\\printto\\command";
    bool done = SetDefault(std::wstring(kClasses) + L".pdf", kProgId) &&
                SetDefault(std::wstring(kClasses) + kProgId + verb, command);
    if (done && !ClassesRootShowsOurClass()) {
        const std::wstring machineClass = MachinePdfClass();
        done = !machineClass.empty() &&
               SetDefault(std::wstring(kClasses) + machineClass + verb, command, HKEY_LOCAL_MACHINE);
        std::printf("the user's classes are not in HKEY_CLASSES_ROOT: the verb is on the machine's \"%ls\" too\n",
                    machineClass.c_str());
    }
    std::printf(done ? "registered\n" : "not registered\n");
    return done ? 0 : 1;
}

int Unregister()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kClasses) + kProgId).c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kClasses) + L".pdf").c_str());
    if (const std::wstring machineClass = MachinePdfClass(); !machineClass.empty())
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kClasses) + machineClass + L"\\shell\\printto").c_str());
    std::printf("unregistered\n");
    return 0;
}

int Print(const char* file)
{
    const std::wstring path = Wide(file);
    const auto started = std::chrono::steady_clock::now();
    try {
        orbelin::printing::PrintPdfCopy(std::u16string(path.begin(), path.end()), [] {});
        std::printf("printed in %.0f ms\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    } catch (const std::exception& error) {
        std::printf("failed %s\n", error.what());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "register" && argc == 4)
        return Register(argv[2], argv[3]);
    if (what == "unregister")
        return Unregister();
    if (what == "print" && argc == 3)
        return Print(argv[2]);
    std::fprintf(stderr, "usage: pdf_print_cases register RECORDER RECORD | unregister | print FILE\n");
    return 2;
}
