// Spare servers: started while a server of an identifier marked "[spare]" prints, taken by the
// next creation of that identifier.
#include "recording_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>

namespace orbelin::automation {
namespace {

class SpareServer : public RecordingFixture {
protected:
    qsizetype LinesStartingWith(const QString& prefix) const
    {
        const QStringList log = Log();
        return std::count_if(log.begin(), log.end(), [&](const QString& line) { return line.startsWith(prefix); });
    }

    // A spare logs its start on its own; this waits for the count (or gives up after 20 s).
    ::testing::AssertionResult SparesStarted(qsizetype count) const
    {
        QElapsedTimer waited;
        waited.start();
        while (LinesStartingWith(QStringLiteral("spare")) < count && waited.elapsed() < 20000)
            QThread::msleep(10);
        const qsizetype started = LinesStartingWith(QStringLiteral("spare"));
        if (started == count)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << started << " spares started, expected " << count;
    }
};

TEST_F(SpareServer, APrintStartsOneSpareThatTheNextCreationTakes)
{
    Register(QStringLiteral("word.application [spare]"), {"--empty", "printout"}, QStringLiteral("word"));
    Variant first = factory_.CreateObject(u"word.application");
    EXPECT_FALSE(factory_.SpareWaiting(u"word.application"));
    first.Call(u"printout");
    EXPECT_TRUE(factory_.SpareWaiting(u"WORD.Application"));
    ASSERT_TRUE(SparesStarted(1));
    first.Call(u"PrintOut");  // the spare is there already
    first.Call(u"quit");

    Variant second = factory_.CreateObject(u"Word.Application");
    EXPECT_FALSE(factory_.SpareWaiting(u"word.application"));
    second.Put(u"Visible", false);
    EXPECT_EQ(Log(), (QStringList{"start word", "0 call printout []", "spare word", "0 call PrintOut []",
                                  "0 call quit []", "0 put Visible [false]"}));

    // The server that was the spare prints too: the next spare starts.
    second.Call(u"printout");
    ASSERT_TRUE(SparesStarted(2));
    second.Call(u"quit");
    EXPECT_EQ(AutomationErrorOf([&] { second.Get(u"Documents"); }),
              R"(Automation server "Word.Application" is gone (it has quit).)");

    factory_.EndSpares();
    EXPECT_FALSE(factory_.SpareWaiting(u"word.application"));
    EXPECT_EQ(Log().last(), "eof");
    EXPECT_EQ(LinesStartingWith(QStringLiteral("start")), 1);
}

struct NoSpareCase {
    const char* name;
    const char* identifier;
    QStringList options;
    const char* member;  // called on the application, ignoring its failure
    friend void PrintTo(const NoSpareCase& c, std::ostream* out) { *out << c.name; }
};

class NoSpare : public SpareServer, public ::testing::WithParamInterface<NoSpareCase> {};

TEST_P(NoSpare, IsStarted)
{
    const NoSpareCase& c = GetParam();
    Register(QString::fromUtf8(c.identifier), c.options);
    Variant application = factory_.CreateObject(u"word.application");
    try {
        application.Call(QString::fromUtf8(c.member).toStdU16String());
    } catch (const AutomationError&) {
    }
    application.Call(u"quit");

    EXPECT_FALSE(factory_.SpareWaiting(u"word.application"));
    EXPECT_EQ(LinesStartingWith(QStringLiteral("spare")), 0);
}

const NoSpareCase kNoSpareCases[] = {
    {"aProbeThatDoesNotPrint", "word.application [spare]", {"--empty", "Version"}, "Version"},
    {"aPrintThatFailed", "word.application [spare]", {"--fail", "printout"}, "printout"},
    {"anIdentifierWithoutTheMark", "word.application", {"--empty", "printout"}, "printout"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NoSpare, ::testing::ValuesIn(kNoSpareCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct AheadCase {
    const char* name;
    QStringList registry;  // lines; "%1" is the recording server with its log
    bool servesWholeBatch;
    bool started;
    friend void PrintTo(const AheadCase& c, std::ostream* out) { *out << c.name; }
};

class StartedAhead : public SpareServer, public ::testing::WithParamInterface<AheadCase> {};

// A spare asked for before any print: for an identifier marked "[spare]", or for one that
// serves a whole batch when it is registered at all; the next creation takes it.
TEST_P(StartedAhead, WhenTheRegistryAllowsIt)
{
    const AheadCase& c = GetParam();
    const QString server = testing::RegistryLine(QStringLiteral("x"), QStringLiteral(RECORDING_SERVER),
                                                 {QStringLiteral("--log"), logPath_})
                               .section(u'=', 1);
    for (const QString& line : c.registry)
        AddRegistryLine(line.contains(u"%1") ? line.arg(server) : line);
    factory_.StartSpare(u"Ket.Application", QStringLiteral("xls"), c.servesWholeBatch);
    factory_.StartSpare(u"ket.application", QStringLiteral("xlsx"), c.servesWholeBatch);  // one waits already
    EXPECT_EQ(factory_.SpareWaiting(u"ket.application"), c.started);
    if (!c.started)
        return;
    ASSERT_TRUE(SparesStarted(1));
    Variant application = factory_.CreateObject(u"ket.Application");
    application.Put(u"Visible", true);
    EXPECT_EQ(Log(), (QStringList{"spare (xls)", "0 put Visible [true]"}));
}

const AheadCase kAheadCases[] = {
    {"markedForEachDocument", {"ket.application [spare] =%1"}, false, true},
    {"unmarkedForEachDocument", {"ket.application =%1"}, false, false},
    {"unmarkedForTheWholeBatch", {"ket.application =%1"}, true, true},
    {"hiddenByAnEarlierLine", {"ket.application [spare] =", "ket.application [spare] =%1"}, true, false},
    {"notRegistered", {"word.application [spare] =%1"}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartedAhead, ::testing::ValuesIn(kAheadCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The process whose command line holds the token; 0 when there is none. A process loses its
// command line while it exits, before it has ended.
pid_t ProcessWith(const QByteArray& token)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (isPid && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(token))
            return pid;
    }
    return 0;
}

// Ended: a zombie waiting to be collected, or collected already.
bool HasEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const qsizetype afterName = fields.lastIndexOf(')');  // the name may hold anything
    return afterName < 0 || fields.mid(afterName + 2, 1) == "Z";
}

TEST_F(SpareServer, ASpareThatExitedOrWhoseCommandChangedIsPassedOver)
{
    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    Register(QStringLiteral("word.application [spare]"), {"--empty", "printout"}, QString::fromLatin1(token));
    Variant application = factory_.CreateObject(u"word.application");
    application.Call(u"printout");
    application.Call(u"quit");
    application.Clear();  // the server has exited: only the spare carries the token now
    ASSERT_TRUE(SparesStarted(1));
    const pid_t spare = ProcessWith(token);
    ASSERT_NE(spare, 0);
    ::kill(spare, SIGKILL);
    while (!HasEnded(spare))
        QThread::msleep(10);

    application = factory_.CreateObject(u"word.application");
    application.Put(u"Visible", true);
    EXPECT_EQ(LinesStartingWith(QStringLiteral("start ")), 2);
    EXPECT_EQ(Log().last(), "0 put Visible [true]");

    // The registry now names another server: the spare started by the old line ends unused.
    application.Call(u"printout");
    ASSERT_TRUE(SparesStarted(2));
    QFile::remove(registryPath_);
    Register(QStringLiteral("word.application [spare]"), {}, QStringLiteral("edited"));
    Variant edited = factory_.CreateObject(u"word.application");
    edited.Put(u"Visible", false);
    EXPECT_TRUE(Log().contains(QStringLiteral("start edited")));
    EXPECT_EQ(Log().last(), "0 put Visible [false]");
    EXPECT_TRUE(Log().contains(QStringLiteral("eof")));  // the old spare's input was closed
}

}  // namespace
}  // namespace orbelin::automation
