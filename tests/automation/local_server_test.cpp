/*
 * Runs the factory and its objects against real recording-server processes, checking both what the
 * caller gets back and what the server wrote to its log. A test first puts an identifier into the
 * registry, then creates the application object through factory_, makes calls on it, and compares
 * Log() with the expected requests. In the log, handle 0 is the application and later objects
 * count up from 1 in the order the server gave them. The BrokenServer suite repeats one scenario
 * for servers that die or break the protocol.
 */
#include "recording_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace orbelin::automation {
namespace {

class LocalServer : public RecordingFixture {};

TEST_F(LocalServer, EveryValueKindTravelsBothWays)
{
    // What is received is kept apart from what is sent because the two can differ: a by-reference
    // string travels as a plain JSON string, so "/tmp/a.doc" comes back as an ordinary string
    // value.
    struct RoundTrip {
        Variant sent;
        const char* wireArgs;
        Variant received;
    };
    // An empty value is {"empty":true} and a null value is JSON null; were both sent as null, the
    // first row would come back as the second. The integer rows hold the two ends of the 32-bit
    // range.
    const RoundTrip trips[] = {
        {Variant(), R"([{"empty":true}])", Variant()},
        {Variant::Null(), "[null]", Variant::Null()},
        {Variant(true), "[true]", Variant(true)},
        {Variant(false), "[false]", Variant(false)},
        {Variant(std::numeric_limits<int32_t>::min()), "[-2147483648]", Variant(std::numeric_limits<int32_t>::min())},
        {Variant(std::numeric_limits<int32_t>::max()), "[2147483647]", Variant(std::numeric_limits<int32_t>::max())},
        {Variant(u""), R"([""])", Variant(u"")},
        {Variant(u"文档 \"a\"\n\\"), R"(["文档 \"a\"\n\\"])", Variant(u"文档 \"a\"\n\\")},
        {Variant::StringByRef(u"/tmp/a.doc"), R"(["/tmp/a.doc"])", Variant(u"/tmp/a.doc")},
        {Variant::Missing(), R"([{"missing":true}])", Variant::Missing()},
    };
    Register(QStringLiteral("echo.application"), {"--echo", "Echo"});
    const Variant app = factory_.CreateObject(u"echo.application");

    // One line is added per trip and the whole log is compared after the loop, so a request that
    // is sent twice, left out or out of order fails the test too.
    QStringList expectedLog{"start"};
    for (const RoundTrip& trip : trips) {
        EXPECT_EQ(app.Call(u"Echo", {trip.sent}), trip.received);
        expectedLog << QStringLiteral("0 call Echo ") + QString::fromUtf8(trip.wireArgs);
    }
    EXPECT_EQ(Log(), expectedLog);
}

// A notice beside a result is worded for the user and kept for the caller; the call's result
// stays what it was, and a notice the program does not know is passed over.
TEST_F(LocalServer, NoticesOfSuccessfulRepliesAreKeptWorded)
{
    // The raw replies carry fixed ids, so PrintOut has to be the first request and Later the
    // second. A reply whose id does not match its request counts as a broken server, and
    // reordering the calls would test that instead.
    Register(QStringLiteral("notes.application"),
             {"--raw-reply", "PrintOut",
              R"({"id": 1, "result": {"empty": true}, "notice": {"kind": "remote-pictures-left-out",)"
              R"( "file": "/d/a.docx", "count": 2}})",
              "--raw-reply", "Later",
              R"({"id": 2, "result": 5, "notice": {"kind": "a-kind-of-the-future", "file": "/d/a.docx"}})"});
    const Variant app = factory_.CreateObject(u"notes.application");

    EXPECT_TRUE(app.Call(u"PrintOut").isEmpty());
    EXPECT_EQ(app.Call(u"Later"), Variant(5));
    // Two replies carried a notice but one text is expected: the second notice is of an unknown
    // kind and adds nothing, not even an empty string.
    EXPECT_EQ(factory_.TakeNotices(),
              std::vector<std::u16string>{u"The file “/d/a.docx” was printed without the 2 picture(s) it links from "
                                          u"the network: printing never fetches anything from the network."});
    // Taking the notices empties the list, so each text reaches the caller once.
    EXPECT_TRUE(factory_.TakeNotices().empty());
}

TEST_F(LocalServer, AnObjectComesBackAsTheSameReference)
{
    Register(QStringLiteral("echo.application"), {"--echo", "Echo"});
    const Variant app = factory_.CreateObject(u"echo.application");
    const Variant documents = app.Get(u"Documents");

    // Pointers are compared, not values: a handle in a reply must lead to the reference the
    // program already holds, not to a second one for the same object. Documents was the first
    // object given out, hence handle 1.
    EXPECT_EQ(app.Call(u"Echo", {documents}).objectPtr(), documents.objectPtr());
    EXPECT_EQ(app.Call(u"Echo", {app}).objectPtr(), app.objectPtr());
    EXPECT_EQ(Log(), (QStringList{"start", "0 get Documents []", R"(0 call Echo [{"object":1}])",
                                  R"(0 call Echo [{"object":0}])"}));
}

TEST_F(LocalServer, AnObjectCannotBePassedToAnotherServer)
{
    // Both objects come from the same identifier and still belong to different servers. Each
    // server numbers its objects from 0, so a handle passed across would name some other object
    // there.
    Register(QStringLiteral("a.application"));
    const Variant first = factory_.CreateObject(u"a.application");
    const Variant second = factory_.CreateObject(u"a.application");

    EXPECT_EQ(AutomationErrorOf([&] { second.Call(u"Take", {first}); }),
              "An automation object can only be passed to the server that it belongs to.");
    // The refused argument costs only that one call: the second server still takes requests
    // afterwards.
    EXPECT_NO_THROW(second.Put(u"Visible", Variant(true)));
}

TEST_F(LocalServer, RecordsGetPutAndCallInOrder)
{
    Register(QStringLiteral("word.application"), {"--empty", "printout"}, QStringLiteral("word"));
    Variant app = CreateOleObject(factory_, u"word.application");
    app.Put(u"Visible", false);
    Variant documents = app.Get(u"Documents");
    // Member names go out as the caller spelled them, which is why the log below shows "open" and
    // "quit" in lower case.
    Variant document = documents.Call(u"open", {Variant::StringByRef(u"/docs/a b.docx")});
    document.Call(u"printout");
    document.Call(u"printout");
    app.Call(u"Close", {Variant(0), Variant::Null()});
    app.Call(u"quit");

    EXPECT_EQ(AutomationErrorOf([&] { app.Get(u"Documents"); }),
              R"(Automation server "word.application" is gone (it has quit).)");
    document.Clear();  // released quietly: the server is gone
    // Close is answered with a new object, handle 3, that nobody keeps, so its release is logged
    // before quit. The two printout calls use up no handle. Clearing the document after quit
    // leaves no "2 release" line, because there is no server left to tell.
    EXPECT_EQ(Log(), (QStringList{"start word", "0 put Visible [false]", "0 get Documents []",
                                  R"(1 call open ["/docs/a b.docx"])", "2 call printout []", "2 call printout []",
                                  "0 call Close [0,null]", "3 release", "0 call quit []"}));
}

TEST_F(LocalServer, AFailingMemberGivesTheServersTextAndTheServerGoesOn)
{
    // The option is given as "OPEN" and still hits the call to Open, so the server matches members
    // without regard to case, while its error text uses the spelling of the request.
    Register(QStringLiteral("word.application"), {"--fail", "OPEN"});
    const Variant app = factory_.CreateObject(u"word.application");
    const Variant documents = app.Get(u"Documents");

    EXPECT_EQ(AutomationErrorOf([&] { documents.Call(u"Open", {Variant(u"/missing.doc")}); }), "Open failed");
    EXPECT_TRUE(documents.Call(u"Add").isObject());
}

// The options make the server misbehave, and the reason is the text expected in the brackets of
// the error. PrintTo makes a failure show the case's name instead of the raw bytes of the struct.
struct BrokenServerCase {
    const char* name;
    QStringList options;
    const char* reason;
    friend void PrintTo(const BrokenServerCase& c, std::ostream* out) { *out << c.name; }
};

// RecordingFixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenServer : public RecordingFixture, public ::testing::WithParamInterface<BrokenServerCase> {};

TEST_P(BrokenServer, IsGoneForThisCallAndEveryLaterOne)
{
    Register(QStringLiteral("word.application"), GetParam().options);
    const Variant app = factory_.CreateObject(u"word.application");
    // For the case "exits" this gives: Automation server "word.application" is gone (it exited
    // with code 3).
    const std::string gone =
        std::string(R"(Automation server "word.application" is gone ()") + GetParam().reason + ").";

    EXPECT_EQ(AutomationErrorOf([&] { app.Get(u"Documents"); }), gone);
    // No new request can succeed, and the first reason has to be kept: a later call must not
    // replace it with a vaguer one. The active-object lookup below must not hand out the dead
    // instance either.
    EXPECT_EQ(AutomationErrorOf([&] { app.Call(u"Quit"); }), gone);
    EXPECT_THROW(factory_.GetActiveObject(u"word.application"), AutomationError);
}

// The first Get is request 1, so a reply with id 2 is a mismatch. 2147483648 is one more than a
// 32-bit integer holds. 64 MiB are 67108864 bytes, so a reply of 100000000 is over the limit even
// though, unlike the endless line, it has a fixed length.
const BrokenServerCase kBrokenServers[] = {
    {"exits", {"--die-on", "documents"}, "it exited with code 3"},
    {"exitsInTheMiddleOfAReply", {"--cut-reply", "Documents"}, "it exited with code 5"},
    {"sendsGarbage", {"--garbage-on", "Documents"}, "it sent a reply that is not a JSON object"},
    {"sendsAnArray", {"--raw-reply", "Documents", "[1]"}, "it sent a reply that is not a JSON object"},
    {"answersAnotherId",
     {"--raw-reply", "Documents", R"({"id": 2, "result": null})"},
     "it answered request 1 with another id"},
    {"sendsAFraction",
     {"--raw-reply", "Documents", R"({"id": 1, "result": 1.5})"},
     "it sent a value of an unknown kind"},
    {"sendsATooLargeInteger",
     {"--raw-reply", "Documents", R"({"id": 1, "result": 2147483648})"},
     "it sent a value of an unknown kind"},
    {"sendsAnUnknownObject",
     {"--raw-reply", "Documents", R"({"id": 1, "result": {"date": 1}})"},
     "it sent a value of an unknown kind"},
    {"sendsNeitherResultNorError",
     {"--raw-reply", "Documents", R"({"id": 1})"},
     "it sent a reply with neither result nor error"},
    {"sendsAnEndlessLine", {"--flood-on", "Documents"}, "it sent a reply longer than 64 MiB"},
    {"sendsA100MBLine", {"--long-reply", "Documents", "100000000"}, "it sent a reply longer than 64 MiB"},
};

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenServer, ::testing::ValuesIn(kBrokenServers),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LocalServer, ServersThatCannotStartAreNamedInTheError)
{
    AddRegistryLine(QStringLiteral("missing.application = /nonexistent/server --x"));
    // An entry without a value hides whatever follows for that identifier, so the working entry
    // that Register appends next is not used. Swapping these two lines would change the result.
    AddRegistryLine(QStringLiteral("hidden.application ="));
    Register(QStringLiteral("hidden.application"));

    EXPECT_EQ(AutomationErrorOf([&] { factory_.CreateObject(u"nobody.application"); }),
              "The office suite cannot be started (the automation server “nobody.application” is not registered; "
              "check orbelin's automation-servers.conf).");
    // The lookup ignores case, but the message repeats the identifier as the caller wrote it.
    EXPECT_EQ(AutomationErrorOf([&] { factory_.CreateObject(u"Hidden.Application"); }),
              "The office suite cannot be started (the automation server “Hidden.Application” is not registered; "
              "check orbelin's automation-servers.conf).");
    const std::string notStarted = AutomationErrorOf([&] { factory_.CreateObject(u"missing.application"); });
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the message starts with this text.
    EXPECT_EQ(
        notStarted.rfind("The office suite cannot be started (the automation server “missing.application” failed to "
                         "start: /nonexistent/server: ",
                         0),
        0u)
        << notStarted;
    EXPECT_NE(notStarted.find("/nonexistent/server: No such file or directory"), std::string::npos) << notStarted;
}

TEST_F(LocalServer, ReleasesTheLastReferenceAndEndsTheServerWithTheLastObject)
{
    Register(QStringLiteral("word.application"));
    Variant app = factory_.CreateObject(u"word.application");
    Variant documents = app.Get(u"Documents");
    Variant copy = documents;
    Variant document = documents.Call(u"Add");

    documents.Clear();
    // The three lines are the start, the Get and the Add. A release would be a fourth, and it is
    // due only when the last reference to object 1 goes.
    EXPECT_EQ(Log().size(), 3);  // the copy still holds object 1
    copy.Clear();
    app.Clear();  // the document keeps the server running
    EXPECT_EQ(Log().last(), "1 release");
    // This was the last object of the server, so after its release the server's input ends, which
    // it logs as "eof". The application, handle 0, has no release line of its own.
    document.Clear();
    EXPECT_EQ(Log(), (QStringList{"start", "0 get Documents []", "1 call Add []", "1 release", "2 release", "eof"}));
}

TEST_F(LocalServer, TheActiveObjectIsAHeldRunningInstance)
{
    Register(QStringLiteral("word.application"));
    // Asking for the active object does not start a server, even when one is registered.
    EXPECT_THROW(factory_.GetActiveObject(u"word.application"), AutomationError);

    Variant app = factory_.CreateObject(u"word.application");
    EXPECT_EQ(factory_.GetActiveObject(u"WORD.Application").objectPtr(), app.objectPtr());

    app.Call(u"Quit");
    EXPECT_EQ(AutomationErrorOf([&] { factory_.GetActiveObject(u"word.application"); }),
              "Microsoft Word is not running (the automation server “word.application” has no running instance).");

    // This instance ends by losing its last reference rather than by Quit. The lookup must fail
    // all the same, so the factory may not keep an instance alive on its own.
    app = factory_.CreateObject(u"word.application");
    app.Clear();
    EXPECT_THROW(factory_.GetActiveObject(u"word.application"), AutomationError);
}

}  // namespace
}  // namespace orbelin::automation
