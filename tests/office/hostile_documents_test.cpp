// Small documents that would hold a server for ever or take the machine's memory: a kept
// warm-up document that is not what a server kept is made again; a spare busy in its warm-up
// ends when its program goes; a document past the memory bound fails with a reason about the
// file, and the next one prints through a fresh server.
#include "hostile_document.h"
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

// Long enough only to catch a hang: a first LibreOffice start on a busy machine takes seconds.
constexpr int kHangMs = 120000;

QByteArray Sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

// A spare of the word model with a cache and a temporary directory of the test's own.
std::unique_ptr<QProcess> StartSpare(const QString& cache, const QString& temporary)
{
    auto server = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    environment.insert(QStringLiteral("ORBELIN_AUTOMATION_SPARE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ORBELIN_AUTOMATION_SPARE_DOCUMENT"), QStringLiteral("docx"));
    server->setProcessEnvironment(environment);
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->start(QStringLiteral(OFFICE_SERVER), {QStringLiteral("--model"), QStringLiteral("word")});
    return server;
}

// The reply line to the request, or an empty one when none comes before kHangMs.
QByteArray Ask(QProcess& server, const QByteArray& request)
{
    server.write(request + '\n');
    QElapsedTimer waited;
    waited.start();
    while (!server.canReadLine())
        if (waited.elapsed() > kHangMs || (!server.waitForReadyRead(1000) && server.state() != QProcess::Running))
            return {};
    return server.readLine();
}

bool EndedWithin(QProcess& server, int ms)
{
    if (server.waitForFinished(ms))
        return true;
    server.kill();
    server.waitForFinished();
    return false;
}

QString KeptPath(const QString& cache)
{
    return cache + QStringLiteral("/orbelin/warm-up/empty.docx");
}

struct KeptCase {
    const char* name;
    // Puts something at the kept document's place (the directory exists).
    std::function<void(const QString& kept, const QString& elsewhere)> plant;
    friend void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }
};

// A real empty document with the digest record the server would write.
void PlantWithRecord(const QString& kept, const QByteArray& bytes, QFile::Permissions permissions)
{
    WriteFile(kept, bytes, permissions);
    WriteFile(kept + QStringLiteral(".sha256"), Sha256(bytes) + '\n', QFile::ReadOwner | QFile::WriteOwner);
}

const QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner;

const KeptCase kKeptCases[] = {
    {"fifo", [](const QString& kept, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(kept), 0600), 0); }},
    {"manyEmptyParagraphs",
     [](const QString& kept, const QString&) { WriteHostileDocx(kept, EmptyParagraphs(300000)); }},
    {"writableByOthers",
     [](const QString& kept, const QString&) {
         PlantWithRecord(kept, FileBytes(QStringLiteral(OFFICE_FIXTURES "/word.docx")),
                         kPrivate | QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther);
     }},
    {"link",
     [](const QString& kept, const QString& elsewhere) {
         const QString target = elsewhere + QStringLiteral("/empty.docx");
         PlantWithRecord(target, FileBytes(QStringLiteral(OFFICE_FIXTURES "/word.docx")), kPrivate);
         QFile::rename(target + QStringLiteral(".sha256"), kept + QStringLiteral(".sha256"));
         ASSERT_TRUE(QFile::link(target, kept));
     }},
};

class KeptWarmUpDocument : public ::testing::TestWithParam<KeptCase> {};

// Whatever is planted at the kept document's place, the spare answers at once and keeps a
// document of its own there: a regular file of mode 0600 that its record's digest matches.
TEST_P(KeptWarmUpDocument, IsMadeAgainUnlessTheServerKeptIt)
{
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir cache, temporary, elsewhere;
    const QString kept = KeptPath(cache.path());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
    GetParam().plant(kept, elsewhere.path());
    const QByteArray planted = QFileInfo(kept).isFile() ? FileBytes(kept) : QByteArray();

    const std::unique_ptr<QProcess> spare = StartSpare(cache.path(), temporary.path());
    const QString document = QStringLiteral(OFFICE_FIXTURES "/word.docx");
    EXPECT_TRUE(Ask(*spare, R"({"id":1,"op":"get","obj":0,"name":"Documents","args":[]})").contains("\"object\":1"));
    EXPECT_TRUE(Ask(*spare, R"({"id":2,"op":"call","obj":1,"name":"Open","args":[")" + document.toUtf8() + "\"]}")
                    .contains("\"object\":2"))
        << "the spare did not answer";
    spare->closeWriteChannel();
    ASSERT_TRUE(EndedWithin(*spare, kHangMs));

    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(kept).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode)) << "the planted file is still there";
    EXPECT_EQ(status.st_mode & 077, 0u) << "others may read or write the kept document";
    const QByteArray made = FileBytes(kept);
    EXPECT_NE(made, planted);
    EXPECT_EQ(FileBytes(kept + QStringLiteral(".sha256")).trimmed(), Sha256(made));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptWarmUpDocument, ::testing::ValuesIn(kKeptCases),
                         [](const auto& row) { return std::string(row.param.name); });

bool LibreOfficeLoaded(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libreoffice/program/");
}

// Gone, or a zombie that nobody reaps (the process that started it has gone).
bool ProcessGone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype state = text.lastIndexOf(')') + 2;
    return state < 2 || state >= text.size() || text[state] == 'Z' || text[state] == 'X';
}

enum class Leaving { InputClosed, Terminated, ParentEnded };

struct LeavingCase {
    const char* name;
    Leaving leaving;
};

class BusyWarmUp : public ::testing::TestWithParam<LeavingCase> {};

// A spare whose warm-up takes long (a kept document of millions of paragraphs, as if the server
// had kept it), with the program's first request waiting, ends when the program goes: its input
// closes, it is told to end, or the process that started it ends.
TEST_P(BusyWarmUp, EndsWhenItsProgramGoes)
{
    if (!LibreOfficeInstalled())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir cache, temporary;
    const QString kept = KeptPath(cache.path());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kept).path()));
    const QString slow = temporary.filePath(QStringLiteral("slow.docx"));
    WriteHostileDocx(slow, EmptyParagraphs(3000000));
    PlantWithRecord(kept, FileBytes(slow), kPrivate);
    QFile::remove(slow);

    const QByteArray environment[] = {"XDG_CACHE_HOME=" + QFile::encodeName(cache.path()),
                                      "TMPDIR=" + QFile::encodeName(temporary.path()), "ORBELIN_AUTOMATION_SPARE=1"};
    int requests[2];
    ASSERT_EQ(::pipe2(requests, O_CLOEXEC), 0);
    // The spare's parent: this process, or one in between that ends on its own when told.
    int middleControl[2];
    int pidPipe[2];
    ASSERT_EQ(::pipe2(middleControl, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(pidPipe, O_CLOEXEC), 0);
    // Made before a fork: the child of a process with threads calls nothing but system calls.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, requests[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.push_back(*variable);
    for (const QByteArray& variable : environment)
        variables.push_back(const_cast<char*>(variable.constData()));
    variables.push_back(nullptr);
    char program[] = OFFICE_SERVER;
    char model[] = "--model";
    char word[] = "word";
    char* arguments[] = {program, model, word, nullptr};
    const auto spawn = [&]() -> pid_t {
        pid_t spawned = -1;
        return ::posix_spawn(&spawned, program, &files, nullptr, arguments, variables.data()) == 0 ? spawned : -1;
    };
    pid_t server = -1;
    pid_t middle = -1;
    if (GetParam().leaving == Leaving::ParentEnded) {
        middle = ::fork();
        ASSERT_GE(middle, 0);
        if (middle == 0) {
            ::close(middleControl[1]);  // its end comes when the test closes its own copy
            const pid_t child = spawn();
            [[maybe_unused]] const ssize_t sent = ::write(pidPipe[1], &child, sizeof child);
            char byte;
            [[maybe_unused]] const ssize_t got = ::read(middleControl[0], &byte, 1);
            ::_exit(0);
        }
        ASSERT_EQ(::read(pidPipe[0], &server, sizeof server), static_cast<ssize_t>(sizeof server));
    } else {
        server = spawn();
    }
    posix_spawn_file_actions_destroy(&files);
    ASSERT_GT(server, 0);
    ::close(requests[0]);
    const QByteArray request = R"({"id":1,"op":"get","obj":0,"name":"Documents","args":[]})"
                               "\n";
    ASSERT_EQ(::write(requests[1], request.constData(), static_cast<size_t>(request.size())), request.size());

    QElapsedTimer waited;
    waited.start();
    while (!LibreOfficeLoaded(server) && waited.elapsed() < kHangMs)
        QThread::msleep(20);
    ASSERT_TRUE(LibreOfficeLoaded(server));
    // Into the warm-up: the session directory holds the copy of the kept document.
    const auto warmingUp = [&] {
        for (const QString& session :
             QDir(temporary.path()).entryList({QStringLiteral("orbelin-office-*")}, QDir::Dirs))
            if (QFileInfo::exists(temporary.filePath(session + QStringLiteral("/warm-up.docx"))))
                return true;
        return false;
    };
    while (!warmingUp() && waited.elapsed() < kHangMs)
        QThread::msleep(20);
    ASSERT_TRUE(warmingUp());

    switch (GetParam().leaving) {
    case Leaving::InputClosed:
        ::close(requests[1]);
        requests[1] = -1;
        break;
    case Leaving::Terminated:
        ::kill(server, SIGTERM);
        break;
    case Leaving::ParentEnded:
        ::close(middleControl[1]);
        middleControl[1] = -1;
        ::waitpid(middle, nullptr, 0);
        break;
    }
    waited.restart();
    while (!ProcessGone(server) && waited.elapsed() < kHangMs) {
        if (GetParam().leaving != Leaving::ParentEnded)
            ::waitpid(server, nullptr, WNOHANG);
        QThread::msleep(20);
    }
    const bool gone = ProcessGone(server);
    if (!gone)
        ::kill(server, SIGKILL);
    if (GetParam().leaving != Leaving::ParentEnded)
        ::waitpid(server, nullptr, 0);
    for (const int end : {requests[1], middleControl[0], middleControl[1], pidPipe[0], pidPipe[1]})
        if (end >= 0)
            ::close(end);
    EXPECT_TRUE(gone) << "the spare still works on its warm-up";
    EXPECT_TRUE(QDir(temporary.path()).entryList({QStringLiteral("orbelin-office-*")}, QDir::Dirs).isEmpty())
        << "its session directory was left behind";
}

INSTANTIATE_TEST_SUITE_P(Leavings, BusyWarmUp,
                         ::testing::Values(LeavingCase{"InputClosed", Leaving::InputClosed},
                                           LeavingCase{"Terminated", Leaving::Terminated},
                                           LeavingCase{"ParentEnded", Leaving::ParentEnded}),
                         [](const auto& row) { return std::string(row.param.name); });

struct LargeCase {
    const char* name;
    HostileBody body;
    friend void PrintTo(const LargeCase& c, std::ostream* out) { *out << c.name; }
};

class MemoryBound : public OfficeServerCases<LargeCase> {};

// Under a bound the test lowers, a document that needs more fails with the program's text about
// the file, soon; the next document prints through a server of its own.
TEST_P(MemoryBound, ADocumentPastItFailsAndTheNextPrints)
{
    // Well above a server's own (about 170 MB, more under the sanitizers).
    qputenv("ORBELIN_OFFICE_MEMORY_MIB", "1200");
    struct Unset {
        ~Unset() { qunsetenv("ORBELIN_OFFICE_MEMORY_MIB"); }
    } unset;
    const QString large = DocumentsDirectory() + QStringLiteral("/large.docx");
    EXPECT_LT(WriteHostileDocx(large, GetParam().body), 2 * 1024 * 1024);
    const QString fine = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("fine.docx"));

    const std::optional<std::string> error = AutomationErrorOf([&] {
        Variant application = CreateOleObject(factory(), u"word.Application");
        application.Get(u"Documents").Call(u"open", {Variant::StringByRef(large.toStdU16String())});
    });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(QString::fromStdString(*error),
              QStringLiteral("The file “%1” needs more memory than this computer can give one document, so it was "
                             "not printed.")
                  .arg(large));

    Variant application = CreateOleObject(factory(), u"word.Application");
    application.Get(u"Documents").Call(u"open", {Variant::StringByRef(fine.toStdU16String())}).Call(u"printout");
    application.Call(u"quit");
    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].text.contains(kWordText));
}

const LargeCase kLargeCases[] = {
    {"millionsOfEmptyParagraphs", EmptyParagraphs(3000000)},
    {"aTextRunOfAGigabyte", OneTextRun(qint64{1000} * 1000 * 1000)},
};

INSTANTIATE_TEST_SUITE_P(Cases, MemoryBound, ::testing::ValuesIn(kLargeCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
