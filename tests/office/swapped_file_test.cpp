// The user's file is looked up by name once: what the server reads, judges and copies is the
// file it opened then, even when another file (a FIFO, on which every read would wait for ever)
// takes its name meanwhile. A FIFO already in place is no document.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

void OpenAndPrint(automation::LocalServerFactory& factory, const QString& path)
{
    CreateOleObject(factory, u"word.Application")
        .Get(u"Documents")
        .Call(u"open", {Variant::StringByRef(path.toStdU16String())})
        .Call(u"printout");
}

TEST_F(OfficeServerTest, FifoUnderADocumentNameIsNotAFile)
{
    const QString path = DocumentsDirectory() + QStringLiteral("/letter.doc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const std::optional<std::string> error = AutomationErrorOf([&] { OpenAndPrint(factory(), path); });
    ASSERT_TRUE(error.has_value()) << "the FIFO was printed";
    EXPECT_NE(error->find("is a folder or a special file"), std::string::npos) << *error;
    EXPECT_EQ(cups().JobCount(), 0);
}

// Holds every open of a regular file in `directory` until it has been answered; at the first
// open of `name` it first renames the file aside and puts a FIFO under its name. The open that is
// held has found the file already: only a later lookup of the name can meet the FIFO, and whoever
// opens that is fed a few bytes of noise and its end, so that it fails instead of waiting.
class SwapAtFirstOpen {
public:
    SwapAtFirstOpen(const QString& directory, const QString& name)
        : path_(QFile::encodeName(directory + u'/' + name)),
          fifo_(QFile::encodeName(spare_.filePath(QStringLiteral("fifo"))))
    {
        // Made outside the watched directory, and moved in by a rename, which opens nothing.
        if (::mkfifo(fifo_.constData(), 0600) != 0)
            return;
        notify_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
        if (notify_ < 0)
            return;
        if (::fanotify_mark(notify_, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                            QFile::encodeName(directory).constData()) != 0) {
            ::close(notify_);
            notify_ = -1;
            return;
        }
        watcher_ = std::thread([this] { Answer(); });
    }
    ~SwapAtFirstOpen()
    {
        stop_ = true;
        if (watcher_.joinable())
            watcher_.join();
        if (notify_ >= 0)
            ::close(notify_);  // lets any open still held go on
        if (feeder_.joinable()) {
            // Nobody opened the FIFO: a reader of our own lets the feeder's open return.
            finishing_ = true;
            const int reader = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            feeder_.join();
            if (reader >= 0)
                ::close(reader);
        }
    }
    bool watching() const { return notify_ >= 0; }
    bool swapped() const { return swapped_; }
    // Whether the name was opened again after the swap.
    bool reopened() const { return reopened_; }

private:
    void Answer()
    {
        alignas(fanotify_event_metadata) char buffer[4096];
        while (!stop_) {
            pollfd ready{notify_, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            const ssize_t length = ::read(notify_, buffer, sizeof buffer);
            auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
            for (ssize_t left = length; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
                if (event->fd < 0)
                    continue;
                if (!swapped_ && QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(event->fd)).canonicalFilePath() ==
                                     QFileInfo(QFile::decodeName(path_)).canonicalFilePath())
                    Swap();
                const fanotify_response response{event->fd, FAN_ALLOW};
                (void)::write(notify_, &response, sizeof response);
                ::close(event->fd);
            }
        }
    }

    void Swap()
    {
        swapped_ = ::rename(path_.constData(), (path_ + ".aside").constData()) == 0 &&
                   ::rename(fifo_.constData(), path_.constData()) == 0;
        // Opening a FIFO waits for the other end; opens of FIFOs are not held.
        feeder_ = std::thread([this] {
            const int writer = ::open(path_.constData(), O_WRONLY | O_CLOEXEC);
            if (!finishing_)
                reopened_ = true;
            if (writer >= 0) {
                (void)::write(writer, "not the document", 16);
                ::close(writer);
            }
        });
    }

    const QTemporaryDir spare_;
    const QByteArray path_;
    const QByteArray fifo_;
    int notify_ = -1;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> swapped_ = false;
    std::atomic<bool> finishing_ = false;
    std::atomic<bool> reopened_ = false;
    std::thread watcher_;
    std::thread feeder_;
};

TEST_F(OfficeServerTest, FileSwappedForAFifoAfterItWasOpenedPrintsAsOpened)
{
    const QString path = PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("letter.docx"));
    SwapAtFirstOpen swap(DocumentsDirectory(), QStringLiteral("letter.docx"));
    if (!swap.watching())
        GTEST_SKIP() << "fanotify's permission events are not available here (they need CAP_SYS_ADMIN)";

    const std::optional<std::string> error = AutomationErrorOf([&] { OpenAndPrint(factory(), path); });
    ASSERT_TRUE(swap.swapped()) << "the server never opened the file";
    EXPECT_FALSE(swap.reopened()) << "the server looked the name up again";
    ASSERT_FALSE(error.has_value()) << *error;
    const std::vector<PrintedJob> jobs = PrintedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].text.contains(kWordText)) << jobs[0].text.toStdString();
}

}  // namespace
}  // namespace orbelin::office
