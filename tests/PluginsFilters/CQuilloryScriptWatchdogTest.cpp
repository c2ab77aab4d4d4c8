#include "PluginsFilters/CQuilloryScriptWatchdog.h"

#include "ThreadWakeUps.h"
#include "Zorvik/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct CSpinningScript {
    void AbortCall()
    {
        if (aborts.fetch_add(1) + 1 == 3)
            abortedThrice.Set();
        aborted.store(true);
        aborted.notify_all();
    }
    std::atomic<int> aborts{0};
    Zorvik::System::CEvent abortedThrice;
    std::atomic<bool> aborted{false};
};

// Nobody calls the filter: the watchdog sleeps through many of its look periods without waking,
// and still stops the first call that overruns after that rest.
TEST(CQuilloryScriptWatchdogTest, RestsWhileNothingRunsAndStillStopsTheNextOverrun)
{
    PluginsFilters::TQuilloryScriptWatchdog<CSpinningScript> watchdog(40ms);
    CSpinningScript script;
    watchdog.Begin(&script);
    EXPECT_FALSE(watchdog.End());

    // Counted from its rest: under load, the watchdog may still be on its first looks (a look
    // period without a wake-up shows it rests).
    long before = ZorvikTests::CountThreadWakeUps("DSP watchdog");
    for (int look = 0; look < 100; ++look) {
        std::this_thread::sleep_for(50ms);
        const long now = ZorvikTests::CountThreadWakeUps("DSP watchdog");
        if (now == before)
            break;
        before = now;
    }
    // Twenty looks of a watchdog that ticks while idle.
    std::this_thread::sleep_for(200ms);
    EXPECT_LE(ZorvikTests::CountThreadWakeUps("DSP watchdog") - before, 2);

    watchdog.Begin(&script);
    script.aborted.wait(false);
    EXPECT_TRUE(watchdog.End());
    EXPECT_TRUE(watchdog.WasAborted());
}

// Calls that keep coming and end in time are never aborted, however long they keep coming, and
// the watchdog stays awake for them without being woken by each. Each call is short by
// construction; the limit is far above what a loaded machine may stretch one to.
TEST(CQuilloryScriptWatchdogTest, ShortCallsInSuccessionAreLeftAlone)
{
    PluginsFilters::TQuilloryScriptWatchdog<CSpinningScript> watchdog(1s);
    CSpinningScript script;
    const auto end = std::chrono::steady_clock::now() + 2500ms;
    while (std::chrono::steady_clock::now() < end) {
        watchdog.Begin(&script);
        EXPECT_FALSE(watchdog.End());
    }
    EXPECT_FALSE(script.aborted.load());
}

// A call that goes on after its abort (one that came while nothing could be stopped) is aborted
// again a limit later, until it ends.
TEST(CQuilloryScriptWatchdogTest, StopsACallThatGoesOnAfterItsAbortAgain)
{
    PluginsFilters::TQuilloryScriptWatchdog<CSpinningScript> watchdog(20ms);
    CSpinningScript script;
    watchdog.Begin(&script);
    EXPECT_TRUE(script.abortedThrice.Wait(30000)) << script.aborts.load() << " aborts";
    EXPECT_TRUE(watchdog.End());
}

} // namespace
