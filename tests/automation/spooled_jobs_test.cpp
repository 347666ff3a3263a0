// The spooler's jobs that a server's successful replies name, kept for the batch to follow; a
// field the program cannot read fails nothing, as one it does not know.
#include "recording_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orbelin::model {
// Readable failure messages.
static void PrintTo(const SpooledJob& job, std::ostream* out)
{
    *out << QString::fromStdU16String(job.printer).toStdString() << '-' << job.id;
}
}  // namespace orbelin::model

namespace orbelin::automation {
namespace {

using model::SpooledJob;

class SpooledJobs : public RecordingFixture {};

// Oldest first over every server of the factory, each job once.
TEST_F(SpooledJobs, SuccessfulRepliesGiveTheirJobsInTheOrderOfTheCalls)
{
    Register(QStringLiteral("word.application"), {"--spooled", "PrintOut", "office", "41", "--spooled", "PrintOut",
                                                  "办公室", "2147483647", "--echo", "Echo"});
    Register(QStringLiteral("ket.application"), {"--spooled", "PrintOut", "sheets", "7"});
    const Variant word = factory_.CreateObject(u"word.application");
    const Variant ket = factory_.CreateObject(u"ket.application");

    EXPECT_TRUE(ket.Call(u"PrintOut").isEmpty());
    EXPECT_TRUE(word.Call(u"printout").isEmpty());
    EXPECT_EQ(word.Call(u"Echo", {Variant(5)}), Variant(5));  // a reply without jobs adds none

    EXPECT_EQ(factory_.TakeSpooledJobs(),
              (std::vector<SpooledJob>{{u"sheets", 7}, {u"office", 41}, {u"办公室", 2147483647}}));
    EXPECT_TRUE(factory_.TakeSpooledJobs().empty());
}

struct MalformedCase {
    const char* name;
    const char* spooled;  // the reply's "spooled" field
};

class MalformedSpooled : public RecordingFixture, public ::testing::WithParamInterface<MalformedCase> {};

// The call gives its result, no job is taken, and the server goes on serving.
TEST_P(MalformedSpooled, IsIgnoredWithoutFailingTheCall)
{
    Register(QStringLiteral("word.application"),
             {"--raw-reply", "PrintOut",
              QStringLiteral(R"({"id": 1, "result": 5, "spooled": %1})").arg(GetParam().spooled)});
    const Variant app = factory_.CreateObject(u"word.application");

    EXPECT_EQ(app.Call(u"PrintOut"), Variant(5));
    EXPECT_TRUE(factory_.TakeSpooledJobs().empty());
    EXPECT_NO_THROW(app.Put(u"Visible", true));
}

const MalformedCase kMalformed[] = {
    {"NotAnArray", R"({"printer": "office", "job": 42})"},
    {"EntryNotAnObject", R"([42])"},
    {"IdAString", R"([{"printer": "office", "job": "42"}])"},
    {"IdAFraction", R"([{"printer": "office", "job": 4.5}])"},
    {"IdZero", R"([{"printer": "office", "job": 0}])"},
    {"IdPastInt32", R"([{"printer": "office", "job": 2147483648}])"},
    {"PrinterMissing", R"([{"job": 42}])"},
    {"PrinterNotAString", R"([{"printer": 3, "job": 42}])"},
    {"PrinterNoQueueCanBeNamed", R"([{"printer": "../admin", "job": 42}])"},
    // One entry that cannot be read makes the reply's other entries doubtful too.
    {"OneEntryOfTwoMalformed", R"([{"printer": "office", "job": 42}, {"printer": "office"}])"},
};
INSTANTIATE_TEST_SUITE_P(Cases, MalformedSpooled, ::testing::ValuesIn(kMalformed),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SpooledJobs, AFailedCallGivesNone)
{
    Register(QStringLiteral("word.application"),
             {"--raw-reply", "PrintOut",
              R"({"id": 1, "error": "PrintOut failed", "spooled": [{"printer": "office", "job": 42}]})"});
    const Variant app = factory_.CreateObject(u"word.application");

    EXPECT_EQ(AutomationErrorOf([&] { app.Call(u"PrintOut"); }), "PrintOut failed");
    EXPECT_TRUE(factory_.TakeSpooledJobs().empty());
}

}  // namespace
}  // namespace orbelin::automation
