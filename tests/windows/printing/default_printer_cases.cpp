// Asks the spooler about the default printer exactly as the window's printer line does, and
// writes what it heard on one line for the checker on the Linux side:
//   presence <found|nodefault|missing|unreachable|unknown> name <name> paused <0|1> accepting <0|1>
#include "platform/printing/default_printer_query.h"

#include <cstdio>
#include <string>

int main()
{
    using Presence = orbelin::model::DefaultPrinter::Presence;
    const orbelin::model::DefaultPrinter printer = orbelin::printing::QueryDefaultPrinter(4000);
    const char* presence = printer.presence == Presence::Found         ? "found"
                           : printer.presence == Presence::NoDefault   ? "nodefault"
                           : printer.presence == Presence::Missing     ? "missing"
                           : printer.presence == Presence::Unreachable ? "unreachable"
                                                                       : "unknown";
    std::string name;
    for (const char16_t unit : printer.name)
        name += unit < 0x80 ? static_cast<char>(unit) : '?';
    std::printf("presence %s name %s paused %d accepting %d\n", presence, name.c_str(), printer.paused ? 1 : 0,
                printer.accepting ? 1 : 0);
    return 0;
}
