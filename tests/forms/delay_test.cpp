/*
 * Runs the pause against the real event loop and clock, and through the form services checks that
 * a 500 ms pause lasts longer than that.
 */
#include "fakes/fake_ui.h"
#include "fakes/refusing_automation.h"
#include "forms/form_services.h"
#include "forms/upub.h"
#include "platform/ui/delay_loop.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Delay, RealWaitHandsPendingEventsToTheApplication)
{
    bool delivered = false;
    // The lambda is only queued here, so it runs only if Delay processes events.
    QTimer::singleShot(0, [&] { delivered = true; });
    orbelin::Delay(20);
    EXPECT_TRUE(delivered);
}

TEST(Delay, TheProgramsPauseBetweenJobsReallyWaitsMoreThanItsTime)
{
    orbelin::testing::FakeUi ui;
    orbelin::testing::RefusingAutomation automation;
    const auto services = orbelin::forms::MakeFormServices(automation, ui);
    orbelin::ui::MonotonicTickCounter ticks;
    const uint32_t start = ticks.Milliseconds();
    services.delay(500);
    EXPECT_GT(ticks.Milliseconds() - start, 500u);
}
