// Office suites that break the protocol in the middle of a batch: a Word or Excel job is passed
// over and the batch goes on with the next entry; a WPS spreadsheet job ends the batch with the
// error reported.
#include "fakes/batch_window.h"
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

using orbelin::forms::TfrmMain;
using orbelin::testing::FormFixture;
using orbelin::testing::ListBatch;
using orbelin::testing::RecordingServers;

namespace {

// How a server breaks the protocol on a member: a recording server option, with its value.
struct Hostility {
    const char* name;
    const char* option;
    const char* value;      // none when null
    bool onDocumentMember;  // else on the member that opens the document
};

const Hostility kHostilities[] = {
    {"NotJson", "--garbage-on", nullptr, false},
    {"WrongId", "--raw-reply", R"({"id": 999, "result": null})", false},
    {"LineOf100MB", "--long-reply", "100000000", false},
    {"ExitMidReply", "--cut-reply", nullptr, false},
    {"HandleNeverGiven", "--result-on", R"({"object": 99})", true},
    {"UnknownKind", "--result-on", R"({"date": 1})", false},
};

// As one word of a registry line: quoted, with inner quotes tripled.
// A back-end of the batch, the member whose reply is hostile, and what the batch then does.
struct Backend {
    const char* name;
    int suite;
    QString identifier;
    const char16_t* job;
    QString openMember;      // the reply the program only needs to arrive
    QString documentMember;  // the reply whose object the program goes on to use
    QString lastCall;        // what a job that went through would have ended with, if it shows
    bool batchEnds;
};

const Backend kBackends[] = {
    {"Word", 1, "word.Application", u"   1  a.doc", "open", "open", "call quit []", false},
    {"WpsWriter", 2, "kwps.Application", u"   1  a.docx", "open", "open", "call quit []", false},
    {"Excel", 1, "Excel.Application", u"   1  a.xls", "Open", "ActiveWorkbook", "call Save []", false},
    {"WpsSpreadsheets", 2, "ket.Application", u"   1  a.xlsx", "Open", "ActiveWorkbook", "", true},
};

struct HostileCase {
    Backend backend;
    Hostility hostility;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.backend.name << "_" << c.hostility.name;
}

class HostileSuite : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSuite, GoesOnOrEndsTheBatchAsItsBackEndDoes)
{
    const auto& [backend, hostility] = GetParam();
    RecordingServers servers;
    QStringList options{hostility.option, hostility.onDocumentMember ? backend.documentMember : backend.openMember};
    if (hostility.value)
        options << hostility.value;
    servers.Register(backend.identifier, options);
    if (backend.identifier != "ket.Application")
        servers.Register("ket.Application");  // a WPS batch starts it first
    FormFixture fx{&servers.factory};
    TfrmMain window(fx.services);
    ListBatch(window, backend.suite, u"/docs/", {backend.job, u"   1  after.jpg"});

    window.cmdPrint->click();

    ASSERT_EQ(servers.Starts(backend.identifier), 1);
    if (!backend.lastCall.isEmpty()) {
        EXPECT_FALSE(servers.Calls(backend.identifier).contains(backend.lastCall));
    }
    if (backend.batchEnds) {
        ASSERT_EQ(fx.ui.errors.size(), 1);
        if (hostility.onDocumentMember)
            EXPECT_EQ(fx.ui.errors[0], "no object 99");  // the server's own refusal
        else
            EXPECT_TRUE(fx.ui.errors[0].startsWith(R"(Automation server "ket.Application" is gone ()"))
                << fx.ui.errors[0].toStdString();
        EXPECT_TRUE(fx.pictures.empty());
        EXPECT_TRUE(fx.waits.empty());
    } else {
        EXPECT_TRUE(fx.ui.errors.isEmpty()) << fx.ui.errors.join(' ').toStdString();
        EXPECT_EQ(fx.pictures.size(), 1u);
        EXPECT_EQ(fx.waits, (std::vector<uint32_t>{500, 500}));
    }
}

std::vector<HostileCase> AllCases()
{
    std::vector<HostileCase> cases;
    for (const Backend& backend : kBackends)
        for (const Hostility& hostility : kHostilities)
            cases.push_back({backend, hostility});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSuite, ::testing::ValuesIn(AllCases()), [](const auto& testCase) {
    return std::string(testCase.param.backend.name) + "_" + testCase.param.hostility.name;
});

}  // namespace
