// Servers that break the protocol in ways the program cannot see coming: each ends in an
// AutomationError the caller can show, and none can make the program hold more than the
// 64 MiB a reply line may take.
#include "recording_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace orbelin::automation {
namespace {

long PeakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class HostileServer : public RecordingFixture {
protected:
    bool Running(const std::u16string& identifier)
    {
        try {
            factory_.GetActiveObject(identifier);
            return true;
        } catch (const AutomationError&) {
            return false;
        }
    }
};

TEST_F(HostileServer, AnObjectHandleItNeverGaveFailsWithItsOwnErrorAndTheServerGoesOn)
{
    // The program cannot tell such a handle from a new one: the server's refusal is the error.
    Register(QStringLiteral("word.application"), {"--result-on", "Documents", R"({"object": 99})"});
    const Variant app = factory_.CreateObject(u"word.application");
    Variant documents = app.Get(u"Documents");
    ASSERT_TRUE(documents.isObject());

    EXPECT_EQ(AutomationErrorOf([&] { documents.Call(u"Open", {Variant(u"/docs/a.doc")}); }), "no object 99");
    documents.Clear();  // the server refuses the release too, quietly
    EXPECT_NO_THROW(app.Put(u"Visible", true));
    EXPECT_EQ(Log(), (QStringList{"start", "0 get Documents []", R"(99 call Open ["/docs/a.doc"])", "99 release",
                                  "0 put Visible [true]"}));
}

TEST_F(HostileServer, AnErrorWithoutAVisibleTextNamesTheMember)
{
    // A text that starts with a NUL showed as an empty message (found by fuzz_server_reply).
    const char* const replies[] = {R"({"id": 1, "error": ""})", R"({"id": 1, "error": "\u0000led"})",
                                   R"({"id": 1, "error": 5})"};
    for (const char* reply : replies) {
        const QString identifier = QStringLiteral("suite%1.application").arg(Log().size());
        Register(identifier, {"--raw-reply", "Open", QString::fromUtf8(reply)});
        const Variant app = factory_.CreateObject(identifier.toStdU16String());
        EXPECT_EQ(AutomationErrorOf([&] { app.Call(u"Open"); }),
                  "Automation server \"" + identifier.toStdString() + R"(" reports that "Open" failed.)")
            << reply;
    }
}

TEST_F(HostileServer, OutputNobodyAskedForIsCutOffAt64MiB)
{
    // While the program waits in its event loop, as between the jobs of a batch, the server
    // writes an endless line. It is ended once 64 MiB are unread, not buffered without end.
    Register(QStringLiteral("word.application"), {"--flood-after", "Visible"});
    const Variant app = factory_.CreateObject(u"word.application");
    app.Put(u"Visible", true);

    // Should the cut-off fail, the wait ends at a gigabyte rather than at the machine's end.
    const long peakBefore = PeakRssMiB();
    const QDeadlineTimer deadline(120000);
    while (Running(u"word.application") && !deadline.hasExpired() && PeakRssMiB() - peakBefore < 1024)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(AutomationErrorOf([&] { app.Get(u"Documents"); }),
              R"(Automation server "word.application" is gone (it sent more than 64 MiB that no request asked for).)");
}

}  // namespace
}  // namespace orbelin::automation
