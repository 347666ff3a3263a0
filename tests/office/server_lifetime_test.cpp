// The server process ends by itself, with its documents closed and its private copies gone,
// whether the client quits it, only lets go of it or stops reading; "quit" needs no LibreOffice
// start; and what a killed server left in the temporary directory goes when the next one starts.
#include "office_server_fixture.h"
#include "platform/automation/localserver/spare_servers.h"
#include "platform/automation/server_components.h"
#include "support/scoped_variable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

namespace orbelin::office {
namespace {

struct Ending {
    const char* name;
    bool quits;  // else the client closes the server's standard input
};

class ServerLifetime : public OfficeServerCases<Ending> {};

TEST_P(ServerLifetime, EndsByItselfAndLeavesNothingBehind)
{
    const QString workbook = PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("sheet.xlsx"));
    QTemporaryDir serverTemp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), serverTemp.path());

    QProcess server;
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(OFFICE_SERVER), {QStringLiteral("--model"), QStringLiteral("ket")});
    ASSERT_TRUE(server.waitForStarted());
    const auto request = [](int id, const char* op, int object, const char* name, const QJsonArray& args = {}) {
        return QJsonDocument(QJsonObject{{"id", id}, {"op", op}, {"obj", object}, {"name", name}, {"args", args}})
            .toJson(QJsonDocument::Compact);
    };
    QList<QByteArray> requests = {request(1, "get", 0, "Workbooks"), request(2, "call", 1, "Open", {workbook}),
                                  request(3, "get", 0, "ActiveWorkbook")};
    if (GetParam().quits)
        requests << request(4, "call", 0, "Quit");
    for (const QByteArray& line : requests)
        server.write(line + '\n');
    if (!GetParam().quits)
        server.closeWriteChannel();

    // Generous: the first start of LibreOffice with a new profile takes seconds.
    ASSERT_TRUE(server.waitForFinished(120000)) << "the server did not end";
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    const QList<QByteArray> replies = server.readAllStandardOutput().split('\n');
    ASSERT_GE(replies.size(), requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const QJsonObject reply = QJsonDocument::fromJson(replies[i]).object();
        EXPECT_EQ(reply.value(QStringLiteral("id")).toInt(), i + 1);
        EXPECT_FALSE(reply.contains(QStringLiteral("error"))) << replies[i].toStdString();
    }
    EXPECT_EQ(QDir(serverTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "the private copies were left behind";
}

INSTANTIATE_TEST_SUITE_P(Endings, ServerLifetime, ::testing::Values(Ending{"Quit", true}, Ending{"Released", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// What the main window does at close: a fresh Word and a fresh Excel, each told to quit, Word's
// Quit with its three optional arguments left out.
TEST_F(OfficeServerTest, ProgramCloseQuitsFreshInstances)
{
    automation::TWordApplication word(factory());
    automation::TExcelApplication excel(factory());
    EXPECT_NO_THROW(word.Quit());
    EXPECT_NO_THROW(excel.Quit());
}

// A server whose only request needs no LibreOffice, in a temporary directory of the test's.
std::unique_ptr<QProcess> StartServer(const QString& temporaryDirectory, bool spare = false)
{
    auto server = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporaryDirectory);
    if (spare)
        environment.insert(QStringLiteral("ORBELIN_AUTOMATION_SPARE"), QStringLiteral("1"));
    server->setProcessEnvironment(environment);
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->start(QStringLiteral(OFFICE_SERVER), {QStringLiteral("--model"), QStringLiteral("ket")});
    return server;
}

const QByteArray kVisibleRequest = R"({"id":1,"op":"get","obj":0,"name":"Visible","args":[]})"
                                   "\n";

// The server's reply: its session directory exists by then.
bool Answers(QProcess& server)
{
    server.write(kVisibleRequest);
    while (!server.canReadLine())
        if (!server.waitForReadyRead(60000))
            return false;
    return server.readLine().contains("\"id\":1");
}

QStringList SessionDirectories(const QString& temporaryDirectory)
{
    return QDir(temporaryDirectory).entryList({QStringLiteral("orbelin-office-*")}, QDir::AllEntries | QDir::Hidden);
}

// The client's end of the reply pipe is closed before the server answers: QProcess cannot do
// that (closing its read channel keeps the pipe open), so the server is spawned directly.
TEST(ServerEnd, ClientThatStopsReadingEndsItCleanly)
{
    QTemporaryDir serverTemp;
    int requests[2];
    int replies[2];
    ASSERT_EQ(::pipe2(requests, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(replies, O_CLOEXEC), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, requests[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, replies[1], STDOUT_FILENO);
    const QByteArray temp = "TMPDIR=" + QFile::encodeName(serverTemp.path());
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "TMPDIR=", 7) != 0)
            environment.push_back(*variable);
    environment.push_back(const_cast<char*>(temp.constData()));
    environment.push_back(nullptr);
    char program[] = OFFICE_SERVER;
    char model[] = "--model";
    char ket[] = "ket";
    char* arguments[] = {program, model, ket, nullptr};
    pid_t server = -1;
    ASSERT_EQ(::posix_spawn(&server, program, &files, nullptr, arguments, environment.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    ::close(requests[0]);
    ::close(replies[1]);
    ::close(replies[0]);  // stops reading before any reply
    ASSERT_EQ(::write(requests[1], kVisibleRequest.constData(), static_cast<size_t>(kVisibleRequest.size())),
              kVisibleRequest.size());
    ::close(requests[1]);

    int status = 0;
    ASSERT_EQ(::waitpid(server, &status, 0), server);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(QDir(serverTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "the session directory was left behind";
}

TEST(SessionDirectories, KilledServersDirectoryGoesWhenTheNextServerStarts)
{
    QTemporaryDir serverTemp;
    const QString other = serverTemp.filePath(QStringLiteral("orbelin-other"));
    ASSERT_TRUE(QDir().mkpath(other));

    const std::unique_ptr<QProcess> killed = StartServer(serverTemp.path());
    ASSERT_TRUE(Answers(*killed));
    const QStringList killedDirectory = SessionDirectories(serverTemp.path());
    ASSERT_EQ(killedDirectory.size(), 1);
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished());

    const std::unique_ptr<QProcess> live = StartServer(serverTemp.path());
    ASSERT_TRUE(Answers(*live));
    QStringList liveDirectory = SessionDirectories(serverTemp.path());
    liveDirectory.removeAll(killedDirectory.front());
    ASSERT_EQ(liveDirectory.size(), 1);

    const std::unique_ptr<QProcess> next = StartServer(serverTemp.path());
    ASSERT_TRUE(Answers(*next));
    const QStringList left = SessionDirectories(serverTemp.path());
    EXPECT_FALSE(left.contains(killedDirectory.front())) << "the killed server's directory is still there";
    EXPECT_TRUE(left.contains(liveDirectory.front())) << "a running server's directory was removed";
    EXPECT_EQ(left.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(other));

    for (QProcess* server : {live.get(), next.get()}) {
        server->closeWriteChannel();
        ASSERT_TRUE(server->waitForFinished(60000));
    }
    EXPECT_EQ(SessionDirectories(serverTemp.path()), QStringList());
}

// Whether LibreOffice's code is loaded into the process.
bool LibreOfficeLoaded(const QProcess& server)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(server.processId()));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libreoffice/program/");
}

// A server started for a creation loads LibreOffice only for its first document (the suite
// detection's probes never start it); a spare loads it before any request, and still ends
// cleanly, leaving nothing behind, when its input closes.
TEST(SpareOfficeServer, LoadsLibreOfficeBeforeAnyRequest)
{
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QStringLiteral(OFFICE_TEST_CACHE)));
    QTemporaryDir serverTemp;
    const std::unique_ptr<QProcess> created = StartServer(serverTemp.path());
    ASSERT_TRUE(Answers(*created));
    EXPECT_FALSE(LibreOfficeLoaded(*created));

    const std::unique_ptr<QProcess> spare = StartServer(serverTemp.path(), true);
    ASSERT_TRUE(spare->waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!LibreOfficeLoaded(*spare) && waited.elapsed() < 120000)
        QThread::msleep(20);
    EXPECT_TRUE(LibreOfficeLoaded(*spare)) << "the spare did not load LibreOffice by itself";
    ASSERT_TRUE(Answers(*spare));

    for (QProcess* server : {created.get(), spare.get()}) {
        server->closeWriteChannel();
        ASSERT_TRUE(server->waitForFinished(60000));
        EXPECT_EQ(server->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(server->exitCode(), 0);
    }
    EXPECT_EQ(QDir(serverTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Whether any process still runs with the directory in its environment: LibreOffice's helpers
// inherit the server's TMPDIR, its session directory inside `temporaryDirectory`.
bool ProcessesUsing(const QString& temporaryDirectory)
{
    const QByteArray needle = QFile::encodeName(temporaryDirectory);
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().contains(needle))
            return true;
    }
    return false;
}

enum class Ender {
    InputClosed,  // the client closes the server's standard input
    Terminated,   // SIGTERM
    Program,      // the program ends its spares, through the same pool it keeps them in
};

struct StartEnding {
    const char* name;
    Ender ender;
};

// Ends the spare as the program does at its close; whether it exited without being killed.
bool EndThroughThePool(const QString& temporaryDirectory, unsigned long delayMs)
{
    automation::ServerCommand command;
    command.program = QStringLiteral(OFFICE_SERVER);
    command.arguments = {QStringLiteral("--model"), QStringLiteral("ket")};
    automation::SpareServers spares;
    {
        const testing::ScopedVariable temp("TMPDIR", QFile::encodeName(temporaryDirectory));
        spares.Prepare(QStringLiteral("ket.application"), u"ket.Application", command);
    }
    EXPECT_TRUE(spares.Waiting(QStringLiteral("ket.application")));
    QThread::msleep(delayMs);
    return spares.EndAll();
}

class EndedWhileStarting : public ::testing::TestWithParam<StartEnding> {};

// A spare told to end at any moment of its start, from its first instruction to the end of its
// warm-up, exits 0 and leaves nothing behind: ending at the wrong moment of LibreOffice's start
// made it abort, or exit 255 without removing its session directory. Ended by the program, it
// exits by itself within the program's short wait, however far LibreOffice's start has come.
TEST_P(EndedWhileStarting, ExitsCleanlyAtAnyMoment)
{
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    qputenv("XDG_CACHE_HOME", QFile::encodeName(QStringLiteral(OFFICE_TEST_CACHE)));
    // The whole start, as this machine takes it now: until the spare answers its first request.
    qint64 startMs = 0;
    {
        QTemporaryDir serverTemp;
        const std::unique_ptr<QProcess> spare = StartServer(serverTemp.path(), true);
        QElapsedTimer started;
        started.start();
        ASSERT_TRUE(Answers(*spare));
        startMs = started.elapsed();
        spare->closeWriteChannel();
        ASSERT_TRUE(spare->waitForFinished(60000));
    }
    constexpr int kSteps = 12;
    for (int step = 0; step <= kSteps; ++step) {
        const unsigned long delayMs = static_cast<unsigned long>(startMs * step / kSteps);
        SCOPED_TRACE(::testing::Message() << "ended " << delayMs << " ms into a start of " << startMs << " ms");
        QTemporaryDir serverTemp;
        if (GetParam().ender == Ender::Program) {
            EXPECT_TRUE(EndThroughThePool(serverTemp.path(), delayMs)) << "the spare had to be killed";
            EXPECT_EQ(QDir(serverTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList())
                << "left behind";
            EXPECT_FALSE(ProcessesUsing(serverTemp.path())) << "a process of the server still runs";
            continue;
        }
        const std::unique_ptr<QProcess> spare = StartServer(serverTemp.path(), true);
        ASSERT_TRUE(spare->waitForStarted());
        if (GetParam().ender == Ender::Terminated) {
            // From the moment the server runs its own code: before, the signal's default applies.
            QElapsedTimer waited;
            waited.start();
            while (SessionDirectories(serverTemp.path()).isEmpty() && waited.elapsed() < 60000)
                QThread::msleep(1);
            QThread::msleep(delayMs);
            ::kill(static_cast<pid_t>(spare->processId()), SIGTERM);
        } else {
            QThread::msleep(delayMs);
            spare->closeWriteChannel();
        }
        ASSERT_TRUE(spare->waitForFinished(120000)) << "the server did not end";
        EXPECT_EQ(spare->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(spare->exitCode(), 0);
        EXPECT_EQ(spare->readAllStandardOutput(), QByteArray()) << "a reply to no request";
        EXPECT_EQ(QDir(serverTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList())
            << "left behind";
        EXPECT_FALSE(ProcessesUsing(serverTemp.path())) << "a process of the server still runs";
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, EndedWhileStarting,
                         ::testing::Values(StartEnding{"InputClosed", Ender::InputClosed},
                                           StartEnding{"Terminated", Ender::Terminated},
                                           StartEnding{"Program", Ender::Program}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
