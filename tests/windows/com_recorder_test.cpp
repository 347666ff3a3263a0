// The office suites' call sequences, made through the automation layer against the recording
// server (com_recorder/) started by COM as a local server, checked in the server's log.
#include "com_fixture.h"
#include "platform/automation/server_components.h"
#include "recorder_registration.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace orbelin::automation {
namespace {

using Lines = std::vector<std::string>;

// Takes the running test program's own path and swaps the file name, so the recorder has to lie in
// the same folder as the tests.
std::filesystem::path RecorderProgram()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, length)).parent_path() / L"orbelin-com-recorder.exe";
}

// Each test calls Register with the options it needs, makes its calls through the fixture's
// factory, lets go of its objects and then compares Log() with the lines it expects.
class RecorderTest : public ComTest {
protected:
    // Runs even when an assertion ended the test early, so the registration does not outlive the
    // test. Removing a log that was never written is no error.
    ~RecorderTest() override
    {
        recorder::UnregisterRecorder();
        std::filesystem::remove(log_);
    }

    // The servers COM starts from now on log to this test's file, told `options`.
    void Register(std::vector<std::wstring> options = {})
    {
        // The log option goes in front, so that the test's own options follow it as one unbroken
        // run. An empty string from RegisterRecorder means success; otherwise its text shows up in
        // the assertion's message.
        options.insert(options.begin(), {L"--log", log_.wstring()});
        ASSERT_EQ(recorder::RegisterRecorder(RecorderProgram().wstring(), options), L"");
    }

    // Reads the file afresh at each call and gives its lines without their line ends. A log that
    // does not exist gives an empty list, since the stream then fails at the first getline.
    Lines Log() const
    {
        Lines lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The process id keeps test programs running at the same time out of each other's logs. Tests
    // within one process share the path, which is why the log is removed after each.
    const std::filesystem::path log_ = std::filesystem::temp_directory_path() /
                                       ("orbelin-recorder-" + std::to_string(GetCurrentProcessId()) + ".jsonl");
};

// Chinese characters, backslashes and quotes in one path: the expected log lines show that they
// arrive unchanged and are escaped as JSON. Nothing opens the file, as the recorder only notes the
// call.
constexpr char16_t kDocument[] = u"C:\\文档\\a \"b\".docx";
constexpr char16_t kWorkbook[] = u"C:\\data\\book.xlsx";

// The word-processing job of the batch: WPS Writer is hidden first, macros are turned off.
void PrintWordProcessing(AutomationFactory& factory, const char16_t* identifier, bool hide)
{
    Variant application = CreateOleObject(factory, identifier);
    if (hide)
        application.Put(u"Visible", false);
    // Put before the document is opened, because the setting has to be in force by then. The
    // expected logs hold this order too.
    application.Put(u"AutomationSecurity", 3);
    Variant documents = application.Get(u"Documents");
    // Passed by reference, which the log shows as VT_BYREF|VT_BSTR. The spreadsheet jobs pass a
    // plain string, logged as VT_BSTR.
    Variant document = documents.Call(u"open", {Variant::StringByRef(kDocument)});
    // The object this call gives back is dropped at the end of the statement, so the release of
    // printout#1 is logged before quit.
    document.Call(u"printout");
    application.Call(u"quit");
    // Released from the innermost object outwards, which gives the log's last releases their
    // order: open#1, Documents#1, then the application. The server's exit line follows the
    // application's release.
    document.Clear();
    documents.Clear();
    application.Clear();
}

// Excel's spreadsheet job through the server components, which call in the neutral locale, and
// the quit at the window's close.
void PrintWithExcel(AutomationFactory& factory)
{
    TExcelApplication excel(factory);
    TExcelWorkbook workbook(factory);
    // Open gets 15 arguments: the path, 12 nulls and two 32-bit zeros. The nulls are real VT_NULL
    // values, not omitted arguments, and the log tells the two apart.
    Arguments open{kWorkbook};
    open.insert(open.end(), 12, Variant::Null());
    open.push_back(int32_t{0});
    open.push_back(int32_t{0});
    // Both the Workbooks object and Open's result are temporaries. They go in reverse order of
    // their making, so Open#1 is released before Workbooks#1.
    excel.Workbooks().Call(u"Open", open);
    // The component works on the workbook that Excel reports as active, not on the object Open
    // returned.
    workbook.ConnectTo(excel.ActiveWorkbook());
    // Called here without arguments, yet the component sends 8 missing ones for PrintOut and 3 for
    // Close, while Save sends none.
    workbook.PrintOut();
    workbook.Save();
    workbook.Close();
    // Lets the workbook go before Quit, so ActiveWorkbook#1 is released ahead of the Quit call in
    // the log. The application itself is released only when `excel` leaves scope, after Quit.
    workbook.Disconnect();
    excel.Quit();
}

// WPS Spreadsheets' job: shown, captioned, the workbook printed through the active one.
void PrintWithWpsSpreadsheets(AutomationFactory& factory)
{
    // This job makes no quit call. The server ends because the last reference to it goes when
    // `ket` leaves scope, so the log has no Quit line before the release and exit.
    const Variant ket = CreateOleObject(factory, u"KET.application");
    ket.Put(u"Visible", true);
    ket.Put(u"Caption", u"塔维诺调用 WPS");
    ket.Get(u"Workbooks").Call(u"Open", {kWorkbook});
    ket.Get(u"ActiveWorkbook").Call(u"PrintOut");
}

constexpr char16_t kPresentation[] = u"C:\\讲稿\\a.pptx";

// A presentation's job of two copies: opened read-only, untitled no, without a window.
void PrintPresentation(AutomationFactory& factory, const char16_t* identifier)
{
    Variant application = CreateOleObject(factory, identifier);
    application.Put(u"AutomationSecurity", 3);
    Variant presentations = application.Get(u"Presentations");
    Variant presentation = presentations.Call(u"Open", {Variant::StringByRef(kPresentation), -1, 0, 0});
    presentation.Call(u"PrintOut");
    presentation.Call(u"PrintOut");
    presentation.Call(u"Close");
    application.Call(u"Quit");
    presentation.Clear();
    presentations.Clear();
    application.Clear();
}

Lines PresentationLog(const std::string& as)
{
    return {
        R"({"event":"start","as":")" + as + R"("})",
        R"({"event":"create","object":")" + as + R"("})",
        R"({"object":")" + as +
            R"(","member":"AutomationSecurity","invoke":"put","args":[{"dispid":-3,"type":"VT_I4","value":3}],"lcid":1024})",
        R"({"object":")" + as + R"(","member":"Presentations","invoke":"method|get","args":[],"lcid":1024})",
        R"({"object":"Presentations#1","member":"Open","invoke":"method|get","args":[{"type":"VT_BYREF|VT_BSTR","value":"C:\\讲稿\\a.pptx"},{"type":"VT_I4","value":-1},{"type":"VT_I4","value":0},{"type":"VT_I4","value":0}],"lcid":1024})",
        R"({"object":"Open#1","member":"PrintOut","invoke":"method|get","args":[],"lcid":1024})",
        R"({"event":"release","object":"PrintOut#1"})",
        R"({"object":"Open#1","member":"PrintOut","invoke":"method|get","args":[],"lcid":1024})",
        R"({"event":"release","object":"PrintOut#2"})",
        R"({"object":"Open#1","member":"Close","invoke":"method|get","args":[],"lcid":1024})",
        R"({"event":"release","object":"Close#1"})",
        R"({"object":")" + as + R"(","member":"Quit","invoke":"method|get","args":[],"lcid":1024})",
        R"({"event":"release","object":"Quit#1"})",
        R"({"event":"release","object":"Open#1"})",
        R"({"event":"release","object":"Presentations#1"})",
        R"({"event":"release","object":")" + as + R"("})",
        R"({"event":"exit"})",
    };
}

// One suite's job with the complete log it must leave, from the server's start to its exit. The
// name only labels a failed comparison.
struct Sequence {
    const char* name;
    std::function<void(AutomationFactory&)> run;
    Lines log;
};

// Every entry starts with a comma, because the nulls follow the path in the argument list:
// Nulls(2) gives ",{...},{...}".
std::string Nulls(int count)
{
    std::string nulls;
    for (int i = 0; i < count; ++i)
        nulls += R"(,{"type":"VT_NULL","value":null})";
    return nulls;
}

// Commas stand only between the entries, because these make up the whole argument list: Missing(3)
// gives three entries and two commas.
std::string Missing(int count)
{
    std::string missing;
    for (int i = 0; i < count; ++i)
        missing += std::string(i ? "," : "") + R"({"type":"VT_ERROR","value":"missing"})";
    return missing;
}

// Also the base of the failing-call test. Objects are named after the member that returned them,
// with a number. A put carries its value under dispid -3 (DISPID_PROPERTYPUT); other calls go out
// as method and get together, since a late-bound caller cannot tell which the member is. The lcid
// 1024 is LOCALE_USER_DEFAULT, where the Excel components send 0.
const Lines kWordLog{
    R"({"event":"start","as":"word.Application"})",
    R"({"event":"create","object":"word.Application"})",
    R"({"object":"word.Application","member":"AutomationSecurity","invoke":"put","args":[{"dispid":-3,"type":"VT_I4","value":3}],"lcid":1024})",
    R"({"object":"word.Application","member":"Documents","invoke":"method|get","args":[],"lcid":1024})",
    R"({"object":"Documents#1","member":"open","invoke":"method|get","args":[{"type":"VT_BYREF|VT_BSTR","value":"C:\\文档\\a \"b\".docx"}],"lcid":1024})",
    R"({"object":"open#1","member":"printout","invoke":"method|get","args":[],"lcid":1024})",
    R"({"event":"release","object":"printout#1"})",
    R"({"object":"word.Application","member":"quit","invoke":"method|get","args":[],"lcid":1024})",
    R"({"event":"release","object":"quit#1"})",
    R"({"event":"release","object":"open#1"})",
    R"({"event":"release","object":"Documents#1"})",
    R"({"event":"release","object":"word.Application"})",
    R"({"event":"exit"})",
};

const Sequence kSequences[] = {
    {"Word", [](AutomationFactory& factory) { PrintWordProcessing(factory, u"word.Application", false); }, kWordLog},
    {"WPS Writer, named in other letter case",
     [](AutomationFactory& factory) { PrintWordProcessing(factory, u"KWPS.APPLICATION", true); },
     {
         R"({"event":"start","as":"kwps.Application"})",
         R"({"event":"create","object":"kwps.Application"})",
         R"({"object":"kwps.Application","member":"Visible","invoke":"put","args":[{"dispid":-3,"type":"VT_BOOL","value":false}],"lcid":1024})",
         R"({"object":"kwps.Application","member":"AutomationSecurity","invoke":"put","args":[{"dispid":-3,"type":"VT_I4","value":3}],"lcid":1024})",
         R"({"object":"kwps.Application","member":"Documents","invoke":"method|get","args":[],"lcid":1024})",
         R"({"object":"Documents#1","member":"open","invoke":"method|get","args":[{"type":"VT_BYREF|VT_BSTR","value":"C:\\文档\\a \"b\".docx"}],"lcid":1024})",
         R"({"object":"open#1","member":"printout","invoke":"method|get","args":[],"lcid":1024})",
         R"({"event":"release","object":"printout#1"})",
         R"({"object":"kwps.Application","member":"quit","invoke":"method|get","args":[],"lcid":1024})",
         R"({"event":"release","object":"quit#1"})",
         R"({"event":"release","object":"open#1"})",
         R"({"event":"release","object":"Documents#1"})",
         R"({"event":"release","object":"kwps.Application"})",
         R"({"event":"exit"})",
     }},
    {"Excel",
     PrintWithExcel,
     {
         R"({"event":"start","as":"Excel.Application"})",
         R"({"event":"create","object":"Excel.Application"})",
         R"({"object":"Excel.Application","member":"Workbooks","invoke":"method|get","args":[],"lcid":0})",
         R"({"object":"Workbooks#1","member":"Open","invoke":"method|get","args":[{"type":"VT_BSTR","value":"C:\\data\\book.xlsx"})" +
             Nulls(12) + R"(,{"type":"VT_I4","value":0},{"type":"VT_I4","value":0}],"lcid":0})",
         R"({"event":"release","object":"Open#1"})",
         R"({"event":"release","object":"Workbooks#1"})",
         R"({"object":"Excel.Application","member":"ActiveWorkbook","invoke":"method|get","args":[],"lcid":0})",
         R"({"object":"ActiveWorkbook#1","member":"PrintOut","invoke":"method|get","args":[)" + Missing(8) +
             R"(],"lcid":0})",
         R"({"event":"release","object":"PrintOut#1"})",
         R"({"object":"ActiveWorkbook#1","member":"Save","invoke":"method|get","args":[],"lcid":0})",
         R"({"event":"release","object":"Save#1"})",
         R"({"object":"ActiveWorkbook#1","member":"Close","invoke":"method|get","args":[)" + Missing(3) +
             R"(],"lcid":0})",
         R"({"event":"release","object":"Close#1"})",
         R"({"event":"release","object":"ActiveWorkbook#1"})",
         R"({"object":"Excel.Application","member":"Quit","invoke":"method|get","args":[],"lcid":0})",
         R"({"event":"release","object":"Quit#1"})",
         R"({"event":"release","object":"Excel.Application"})",
         R"({"event":"exit"})",
     }},
    {"WPS Spreadsheets",
     PrintWithWpsSpreadsheets,
     {
         R"({"event":"start","as":"ket.Application"})",
         R"({"event":"create","object":"ket.Application"})",
         R"({"object":"ket.Application","member":"Visible","invoke":"put","args":[{"dispid":-3,"type":"VT_BOOL","value":true}],"lcid":1024})",
         R"({"object":"ket.Application","member":"Caption","invoke":"put","args":[{"dispid":-3,"type":"VT_BSTR","value":"塔维诺调用 WPS"}],"lcid":1024})",
         R"({"object":"ket.Application","member":"Workbooks","invoke":"method|get","args":[],"lcid":1024})",
         R"({"object":"Workbooks#1","member":"Open","invoke":"method|get","args":[{"type":"VT_BSTR","value":"C:\\data\\book.xlsx"}],"lcid":1024})",
         R"({"event":"release","object":"Open#1"})",
         R"({"event":"release","object":"Workbooks#1"})",
         R"({"object":"ket.Application","member":"ActiveWorkbook","invoke":"method|get","args":[],"lcid":1024})",
         R"({"object":"ActiveWorkbook#1","member":"PrintOut","invoke":"method|get","args":[],"lcid":1024})",
         R"({"event":"release","object":"PrintOut#1"})",
         R"({"event":"release","object":"ActiveWorkbook#1"})",
         R"({"event":"release","object":"ket.Application"})",
         R"({"event":"exit"})",
     }},
    {"PowerPoint", [](AutomationFactory& factory) { PrintPresentation(factory, u"PowerPoint.Application"); },
     PresentationLog("PowerPoint.Application")},
    {"WPS Presentation", [](AutomationFactory& factory) { PrintPresentation(factory, u"kwpp.Application"); },
     PresentationLog("kwpp.Application")},
};

TEST_F(RecorderTest, EachSuitesSequenceReachesItsOwnServerCallByCall)
{
    // One registration serves all four jobs, as each identifier has its own class and starts its
    // own server.
    Register();
    for (const Sequence& sequence : kSequences) {
        // Starts each job with no log, so that lines from the job before cannot enter the
        // comparison.
        std::filesystem::remove(log_);
        sequence.run(factory);
        EXPECT_EQ(Log(), sequence.log) << sequence.name;
    }
}

TEST_F(RecorderTest, AFailingCallGivesTheServersTextAndTheRestGoesOn)
{
    // The option says PrintOut while the test calls printout, so the match must ignore letter
    // case.
    Register({L"--fail", L"PrintOut"});
    Variant application = CreateOleObject(factory, u"word.Application");
    application.Put(u"AutomationSecurity", 3);
    Variant documents = application.Get(u"Documents");
    Variant document = documents.Call(u"open", {Variant::StringByRef(kDocument)});
    // The text is the server's own description, without the "Automation member" wording that the
    // layer gives when the server supplies none.
    EXPECT_EQ(ErrorText([&] { document.Call(u"printout"); }), "printout failed");
    // Shows that the server still answers after the failure. The returned object is a temporary,
    // released before the document as in kWordLog.
    EXPECT_TRUE(application.Call(u"quit").isObject());
    document.Clear();
    documents.Clear();
    application.Clear();
    // Only the failed call's reply differs: nothing came back from it.
    Lines expected = kWordLog;
    // The line has to be present in kWordLog, as erase needs an iterator to a real element.
    expected.erase(std::find(expected.begin(), expected.end(), R"({"event":"release","object":"printout#1"})"));
    EXPECT_EQ(Log(), expected);
}

// As a suite that crashes while printing: the call fails, so does the next, and the references
// to the dead server's objects are let go quietly.
TEST_F(RecorderTest, AServerThatDiesInACallFailsThatCallAndTheNext)
{
    Register({L"--die-on", L"PrintOut"});
    Variant application = CreateOleObject(factory, u"word.Application");
    Variant document = application.Get(u"Documents").Call(u"open", {Variant::StringByRef(kDocument)});
    const std::string printed = ErrorText([&] { document.Call(u"printout"); });
    EXPECT_EQ(printed.rfind("The office suite's “printout” failed (", 0), 0u) << printed;
    const std::string quit = ErrorText([&] { application.Call(u"quit"); });
    EXPECT_EQ(quit.rfind("The office suite's “quit” ", 0), 0u) << quit;
    document.Clear();
    application.Clear();
    EXPECT_EQ(Log().back(), R"({"object":"open#1","member":"printout","invoke":"method|get","args":[],"lcid":1024})");
}

TEST_F(RecorderTest, AServerToldToAnswerGivesThoseAnswers)
{
    // The answers are written as JSON values: true becomes a boolean, and the quotes around
    // Microsoft Excel make it a string. Those quotes and the space must also survive the server's
    // command line.
    Register({L"--result-on", L"Visible", L"true", L"--result-on", L"Name", L"\"Microsoft Excel\"", L"--empty",
              L"ActiveWorkbook"});
    const Variant excel = CreateOleObject(factory, u"Excel.Application");
    // Asked for in lower case although the option says Visible.
    EXPECT_EQ(excel.Get(u"visible"), Variant(true));
    EXPECT_EQ(excel.Get(u"Name"), Variant(u"Microsoft Excel"));
    // Without --empty this member gives an object, as the Excel job relies on.
    EXPECT_TRUE(excel.Get(u"ActiveWorkbook").isEmpty());
}

TEST_F(RecorderTest, AServerThatRefusesCreationIsReported)
{
    Register({L"--fail-create"});
    const std::string error = ErrorText([&] { factory.CreateObject(u"Excel.Application"); });
    EXPECT_EQ(error.rfind(
                  "Microsoft Excel cannot be started (the automation server “Excel.Application” failed to start: ", 0),
              0u)
        << error;
    EXPECT_NE(error.find("0x80004005). Check that Microsoft Office is installed."), std::string::npos) << error;
    EXPECT_EQ(Log(), (Lines{R"({"event":"start","as":"Excel.Application"})",
                            R"({"event":"refuse","as":"Excel.Application"})", R"({"event":"exit"})"}));
}

}  // namespace
}  // namespace orbelin::automation
