// What a real CUPS scheduler says of the jobs the print back-ends handed it, read back as the batch
// reads it, while the test drives each job from outside as a user or an administrator would.
#include "platform/printing/spooled_job_query.h"

#include "platform/printing/cups_submit.h"
#include "platform/printing/spooled_jobs.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"
#include "support/suite_cups.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace orbelin::printing {
namespace {

using model::SpooledJob;
using model::SpooledJobState;
using Phase = SpooledJobState::Phase;

constexpr int kBoundMs = 2000;
// Only catches a hang: a captured job completes within a second on an idle machine.
constexpr int kSettlesWithinMs = 60000;

const char* PhaseName(Phase phase)
{
    constexpr const char* kNames[] = {"Unknown",  "Pending", "Held",      "Printing", "Stopped",
                                      "Canceled", "Aborted", "Completed", "Gone"};
    return kNames[static_cast<int>(phase)];
}

std::string Shown(const SpooledJobState& state)
{
    return std::string(PhaseName(state.phase)) + " (" + QString::fromStdU16String(state.reason).toStdString() + ")";
}

class SpooledJobsOnCups : public testing::SuiteCups<> {
protected:
    void SetUp() override
    {
        SuiteCups::SetUp();
        TakeSpooledJobs();  // what earlier tests left
    }

    // A one-page PDF handed to `queue` as the picture back-end hands its pages; the job it recorded.
    SpooledJob Submit(const QString& queue)
    {
        const QString pdf = QString::fromStdString(folder.File("page.pdf"));
        if (!QFile::exists(pdf)) {
            QPdfWriter writer(pdf);
            QPainter(&writer).drawText(200, 400, QStringLiteral("page"));
        }
        SubmitPrintFile(queue, pdf, QStringLiteral("page"));
        const std::vector<SpooledJob> jobs = TakeSpooledJobs();
        EXPECT_EQ(jobs.size(), 1U);
        return jobs.empty() ? SpooledJob{} : jobs.front();
    }

    // Asks as the batch asks until the scheduler says `phase`; the last answer.
    static SpooledJobState WaitFor(const SpooledJob& job, Phase phase)
    {
        QElapsedTimer waited;
        waited.start();
        SpooledJobState state = QuerySpooledJob(job, kBoundMs);
        while (state.phase != phase && waited.elapsed() < kSettlesWithinMs) {
            QThread::msleep(20);
            state = QuerySpooledJob(job, kBoundMs);
        }
        return state;
    }

    testing::ScratchDirectory folder;
};

// Each case on a queue of its own, so that what one case leaves (a disabled queue, a held job)
// touches no other. A finished job's keywords depend on the scheduler's version: CUPS before
// 2.4.8 leaves none but "processing-to-stop-point" on it, which says nothing once it is finished.
TEST_F(SpooledJobsOnCups, TheSchedulersStateOfEachJobIsReadBack)
{
    const struct {
        const char* name;
        std::function<void(const QString& queue)> before;  // before the job is handed over
        std::function<void(int id)> after;                 // once the scheduler holds it
        Phase phase;
        std::vector<std::u16string> reasons;  // any one of them
    } cases[] = {
        {"printed", {}, {}, Phase::Completed, {u"", u"job-completed-successfully"}},
        {"waiting in a disabled queue",
         [](const QString& queue) { cups->DisableQueue(queue); },
         {},
         Phase::Pending,
         {u"printer-stopped"}},
        {"held",
         [](const QString& queue) { cups->DisableQueue(queue); },
         [](int id) { cups->HoldJob(id); },
         Phase::Held,
         {u"job-hold-until-specified"}},
        {"canceled while waiting",
         [](const QString& queue) { cups->DisableQueue(queue); },
         [](int id) { cups->CancelJob(id); },
         Phase::Canceled,
         {u"", u"job-canceled-by-user"}},
        {"aborted by a failing printer",
         [](const QString& queue) { cups->FailNextCapture(queue); },
         {},
         Phase::Aborted,
         {u"", u"aborted-by-system"}},
    };
    int queueNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString queue = QStringLiteral("case%1").arg(++queueNumber);
        cups->AddCaptureQueue(queue, false);
        if (c.before)
            c.before(queue);
        const SpooledJob job = Submit(queue);
        EXPECT_EQ(job.printer, queue.toStdU16String());
        if (c.after)
            c.after(job.id);
        const SpooledJobState state = WaitFor(job, c.phase);
        EXPECT_EQ(state.phase, c.phase) << Shown(state);
        EXPECT_TRUE(std::find(c.reasons.begin(), c.reasons.end(), state.reason) != c.reasons.end()) << Shown(state);
    }
    // The failing backend fails one job only: the aborted case's queue prints the next.
    EXPECT_EQ(WaitFor(Submit(QStringLiteral("case%1").arg(queueNumber)), Phase::Completed).phase, Phase::Completed);
}

TEST_F(SpooledJobsOnCups, AJobTheSchedulerDoesNotKnowIsGone)
{
    const SpooledJob printed = Submit("capture");
    const SpooledJobState state = QuerySpooledJob({u"capture", printed.id + 1000}, kBoundMs);
    EXPECT_EQ(state, (SpooledJobState{Phase::Gone, u""})) << Shown(state);
}

// A listening socket that nobody accepts on: a scheduler that takes the connection and never
// answers. Closed with the object, which lets a query still waiting on it end.
class SilentSocket {
public:
    explicit SilentSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd_ < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 4) == 0;
    }
    ~SilentSocket() { ::close(fd_); }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;
    bool Listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

TEST_F(SpooledJobsOnCups, ASchedulerThatCannotBeAskedGivesUnknownWithinTheBound)
{
    const SpooledJob printed = Submit("capture");
    const struct {
        const char* name;
        bool listening;
    } cases[] = {{"nothing at the socket", false}, {"a socket that never answers", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = cups->Directory() + (c.listening ? "/silent.sock" : "/none.sock");
        std::optional<SilentSocket> silent;
        if (c.listening) {
            silent.emplace(path);
            ASSERT_TRUE(silent->Listening());
        }
        const testing::ScopedVariable server("CUPS_SERVER", QFile::encodeName(path));
        // A thread of its own reads CUPS_SERVER afresh, as the batch's queries do.
        auto asked = std::async(std::launch::async, [&] { return QuerySpooledJob(printed, 500); });
        const bool ended = asked.wait_for(std::chrono::milliseconds(kSettlesWithinMs)) == std::future_status::ready;
        silent.reset();  // lets a query that hangs end, so that the test itself ends
        EXPECT_TRUE(ended) << "the query did not give up";
        EXPECT_EQ(asked.get(), SpooledJobState{});
    }
}

}  // namespace
}  // namespace orbelin::printing
