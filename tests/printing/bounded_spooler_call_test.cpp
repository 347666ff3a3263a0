#include "platform/printing/bounded_spooler_call.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace orbelin::printing {
namespace {

using Phase = model::SpooledJobState::Phase;

const model::SpooledJobState kPrinting{Phase::Printing, u"Page 1"};

// A spooler that does not answer until the test lets it (or a minute has passed).
struct SilentSpooler {
    std::mutex mutex;
    std::condition_variable changed;
    bool asked = false;
    bool released = false;

    model::SpooledJobState Answer()
    {
        std::unique_lock lock(mutex);
        asked = true;
        changed.notify_all();
        // A call that waits for the answer fails the test after a minute instead of hanging it.
        changed.wait_for(lock, std::chrono::minutes(1), [&] { return released; });
        return kPrinting;
    }
    void Release()
    {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

TEST(BoundedSpoolerCallTest, AnAnswerWithinTheBoundIsTheSpoolersOwn)
{
    EXPECT_EQ(AskSpoolerWithin([] { return kPrinting; }, 60'000), kPrinting);
}

TEST(BoundedSpoolerCallTest, ASilentSpoolerIsUnknownAndNotAskedAgainUntilItAnswers)
{
    const auto spooler = std::make_shared<SilentSpooler>();
    EXPECT_EQ(AskSpoolerWithin([spooler] { return spooler->Answer(); }, 20).phase, Phase::Unknown);
    {
        // The call came back while the spooler was still silent; the question goes on alone.
        std::unique_lock lock(spooler->mutex);
        EXPECT_TRUE(spooler->changed.wait_for(lock, std::chrono::minutes(1), [&] { return spooler->asked; }));
    }

    bool askedAgain = false;
    EXPECT_EQ(AskSpoolerWithin(
                  [&askedAgain] {
                      askedAgain = true;
                      return kPrinting;
                  },
                  60'000)
                  .phase,
              Phase::Unknown);
    EXPECT_FALSE(askedAgain);

    // Once the abandoned question has returned, the spooler is asked again.
    spooler->Release();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    model::SpooledJobState answer;
    while (answer != kPrinting && std::chrono::steady_clock::now() < giveUp) {
        answer = AskSpoolerWithin([] { return kPrinting; }, 60'000);
        if (answer != kPrinting)
            std::this_thread::yield();
    }
    EXPECT_EQ(answer, kPrinting);
}

}  // namespace
}  // namespace orbelin::printing
