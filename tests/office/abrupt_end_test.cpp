// A server that ends at once (its input closed or an ending signal while LibreOffice starts)
// holds LibreOffice's threads before it removes its session directory. On a loaded machine a
// thread may be held only late: in an uninterruptible wait, or not yet given a processor. What
// such a thread writes into the directory meanwhile goes with it, as the rest does.
#include "process_end.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace orbelin::office {
namespace {

constexpr int kPlanted = 2000;
constexpr int kMarkers = 16;  // the first planted files

std::string Planted(const std::string& directory, int index)
{
    return directory + "/planted-" + std::to_string(index);
}

// From the moment the removal has begun (a marker is gone) adds files to the directory for
// `lateMs`, with every signal blocked, as a thread that cannot be held yet; then it can be.
void WriteLate(const std::string& directory, std::chrono::milliseconds lateMs)
{
    const auto begun = [&] {
        for (int i = 0; i < kMarkers; ++i)
            if (::access(Planted(directory, i).c_str(), F_OK) != 0)
                return true;
        return false;
    };
    while (!begun())
        std::this_thread::yield();
    const auto until = std::chrono::steady_clock::now() + lateMs;
    for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
        const int file =
            ::open((directory + "/late-" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0)
            break;  // the directory is gone
        ::close(file);
    }
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_UNBLOCK, &all, nullptr);
    for (;;)
        ::pause();
}

TEST(AbruptEnd, RemovesWhatAThreadHeldLateWroteMeanwhile)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const std::string session =
        QFile::encodeName(temporary.filePath(QStringLiteral("orbelin-office-late"))).toStdString();
    ASSERT_EQ(::mkdir(session.c_str(), 0700), 0);
    for (int i = 0; i < kPlanted; ++i) {
        const int file = ::open(Planted(session, i).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        ::close(file);
    }

    const pid_t server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        // The new thread starts with every signal blocked; this one gets its own back.
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &previous);
        std::thread late(WriteLate, session, std::chrono::milliseconds(100));
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        late.detach();
        EndAtOnce(session);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(server, &status, 0), server);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << QDir(QFile::decodeName(session.c_str())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size()
        << " entries left in the session directory";
}

}  // namespace
}  // namespace orbelin::office
