/*
 * Checks, against a recording provider, that the wrapper forwards timers while open, takes the
 * remaining ones off when closed or destroyed, and refuses new ones after closing. A deletion
 * asked for with a removal must happen whether or not the provider still holds the timer.
 */
#include "Zorvik/System/CClosableTimerProvider.h"

#include "System/TestCommand.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace Zorvik;

namespace {

TEST(CClosableTimerProvider, TimersPassOnUntilClosedAndDestroyingOnesAreStillDeleted)
{
    ZorvikTest::CRecordingTimers underlying;
    std::atomic<int> destroyed {0};
    ZorvikTest::CFunctionCommand kept;
    auto* owned = new ZorvikTest::CFunctionCommand({}, &destroyed);
    auto* removedOpen = new ZorvikTest::CFunctionCommand({}, &destroyed);
    {
        System::CClosableTimerProvider timers(underlying);
        EXPECT_TRUE(timers.AddTimer(10, &kept));
        EXPECT_TRUE(timers.AddTimer(20, owned));
        EXPECT_TRUE(timers.AddTimer(30, removedOpen));
        timers.RemoveTimer(removedOpen, true);
        EXPECT_EQ(1, destroyed) << "passed on to the provider, which deletes it";
        underlying.TickAll();
        EXPECT_EQ(1, kept.runs);

        // Emptied so that the list holds only what Close causes: one removal each for kept and
        // owned, as removedOpen has already gone.
        underlying.calls.clear();
        timers.Close();
        EXPECT_TRUE(underlying.timers.empty());
        EXPECT_EQ((std::vector<std::string>{"remove", "remove"}), underlying.calls);
        EXPECT_FALSE(timers.AddTimer(10, &kept)) << "refused once closed";
        EXPECT_TRUE(underlying.timers.empty());

        underlying.calls.clear();
        timers.RemoveTimer(&kept, false);
        // Close took owned off without deleting it, so the count goes from 1 to 2 only here.
        timers.RemoveTimer(owned, true);
        EXPECT_EQ(2, destroyed) << "the owner's deletion still happens";
        EXPECT_TRUE(underlying.calls.empty()) << "the provider no longer knows them";
    }
    // After an explicit Close, the destructor must not remove anything a second time.
    EXPECT_TRUE(underlying.calls.empty());
}

TEST(CClosableTimerProvider, ClosingAtDestructionTakesLeftTimersOff)
{
    ZorvikTest::CRecordingTimers underlying;
    // Declared outside the inner scope, so it outlives the wrapper whose destructor has to remove
    // it.
    ZorvikTest::CFunctionCommand left;
    {
        System::CClosableTimerProvider timers(underlying);
        timers.AddTimer(10, &left);
    }
    EXPECT_TRUE(underlying.timers.empty());
}

} // namespace
