/*
 * Turns an HRESULT into text for error messages: the system's wording where there is one, followed
 * by the hexadecimal code.
 */
#include "platform/automation/com/com_error.h"

#include "model/text_codec.h"

#include <cstdio>
#include <string_view>

namespace orbelin::automation {

std::string SystemMessage(HRESULT result)
{
    // With ALLOCATE_BUFFER the system stores the address of its own buffer here, hence the cast,
    // and LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 as they are,
    // since no arguments are supplied.
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(buffer), length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '))
        text.pop_back();
    return model::ToUtf8(text);
}

std::string HexCode(HRESULT result)
{
    char code[16];
    // HRESULT is signed, while %lX expects an unsigned long.
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    return code;
}

std::string DescribeFailure(HRESULT result)
{
    // Said inside another sentence: the system's full stop (".", "。") would end it early.
    std::string text = SystemMessage(result);
    for (const std::string_view stop : {std::string_view("."), std::string_view("\u3002")})
        if (text.size() >= stop.size() && text.ends_with(stop))
            text.erase(text.size() - stop.size());
    // "Access is denied." becomes "Access is denied 0x80070005".
    return text.empty() ? HexCode(result) : text + " " + HexCode(result);
}

}  // namespace orbelin::automation
