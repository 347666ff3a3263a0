#include "platform/automation/program_names.h"

#include "model/errors.h"

namespace orbelin::automation {
namespace {

enum class Program { Other, Word, Excel, WpsWriter, WpsSpreadsheets };

// An identifier is the program's name, a dot and the class ("ket.Application"), in any case.
Program ProgramOf(const std::u16string& progId)
{
    std::u16string program = progId.substr(0, progId.find(u'.'));
    for (char16_t& c : program)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    if (program == u"word")
        return Program::Word;
    if (program == u"excel")
        return Program::Excel;
    if (program == u"kwps")
        return Program::WpsWriter;
    if (program == u"ket")
        return Program::WpsSpreadsheets;
    return Program::Other;
}

}  // namespace

const char* ProgramNameOf(const std::u16string& progId)
{
    switch (ProgramOf(progId)) {
    case Program::Word:
        return ORBELIN_TRANSLATABLE("Error", "Microsoft Word");
    case Program::Excel:
        return ORBELIN_TRANSLATABLE("Error", "Microsoft Excel");
    case Program::WpsWriter:
        return ORBELIN_TRANSLATABLE("Error", "WPS Writer");
    case Program::WpsSpreadsheets:
        return ORBELIN_TRANSLATABLE("Error", "WPS Spreadsheets");
    case Program::Other:
        break;
    }
    return ORBELIN_TRANSLATABLE("Error", "The office suite");
}

const char* WindowsSuiteAdviceFor(const std::u16string& progId)
{
    switch (ProgramOf(progId)) {
    case Program::Word:
    case Program::Excel:
        return ORBELIN_TRANSLATABLE("Error", "Check that Microsoft Office is installed. To use WPS Office instead, "
                                             "delete %TEMP%\\OrbelinToolType.Ini and start this program again.");
    case Program::WpsWriter:
    case Program::WpsSpreadsheets:
        return ORBELIN_TRANSLATABLE("Error", "Check that WPS Office is installed. To use Microsoft Office instead, "
                                             "delete %TEMP%\\OrbelinToolType.Ini and start this program again.");
    case Program::Other:
        break;
    }
    return ORBELIN_TRANSLATABLE("Error", "Check that the office suite is installed. To choose the suite again, "
                                         "delete %TEMP%\\OrbelinToolType.Ini and start this program again.");
}

}  // namespace orbelin::automation
