#pragma once
// The name of the user's default printer on Windows, for the picture port and the PDF printing.
#include <windows.h>

#include <winspool.h>

#include <string>
#include <vector>

namespace orbelin::printing {

// Empty when there is none.
inline std::wstring DefaultPrinterName()
{
    DWORD size = 0;
    if (GetDefaultPrinterW(nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return {};
    std::vector<wchar_t> name(size);
    if (!GetDefaultPrinterW(name.data(), &size))
        return {};
    return std::wstring(name.data());
}

}  // namespace orbelin::printing
