#include "file_name_charset.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace orbelin::office {

void UseUtf8FileNames()
{
    const bool loaded = std::setlocale(LC_ALL, "") != nullptr;
    if (loaded && std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") != 0)
        return;
    // LC_ALL would hide LC_CTYPE; its other categories stay through LANG. A locale the machine
    // lacks is no locale at all: C's categories, with UTF-8 text.
    const char* all = std::getenv("LC_ALL");
    if (all != nullptr && all[0] != '\0') {
        if (loaded)
            ::setenv("LANG", std::string(all).c_str(), 1);
        ::unsetenv("LC_ALL");
    }
    if (!loaded)
        for (const char* category :
             {"LANG", "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_PAPER", "LC_NAME",
              "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
            if (std::getenv(category) != nullptr && std::setlocale(LC_ALL, std::getenv(category)) == nullptr)
                ::unsetenv(category);
    ::setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

}  // namespace orbelin::office
