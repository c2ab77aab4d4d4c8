/*
 * Checks the proxies that stand between a parameter and its listeners and republish its changes at
 * timer ticks. The tests change the target, fire the recorded timers by hand with TickAll, and
 * compare the journal of notifications with what is expected. Until a tick runs, the read-only
 * proxy keeps showing the last published value. The writable proxy also passes writes and gestures
 * on to the target, and publishes those without waiting for a tick. Timers, target, proxy and
 * journal are declared in that order, so each is destroyed before what it depends on.
 */
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParamTimerProxy.h"

#include "System/TestTimerProvider.h"

#include "Platform/Win32/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Zorvik::DataModel::Objects;
using ZorvikTest::CRecordingTimers;

namespace {

// Appends the proxy's notifications, each value notification with the value published.
struct CParamProxyJournal {
    // The events receive the addresses of this object's own members, so a journal must stay where
    // it was built and must not be copied.
    explicit CParamProxyJournal(CConstCaptureParamTimerProxy& proxy) : proxy(proxy)
    {
        proxy.GetValueChangedEvent()->AddListener(&valueListener);
        proxy.GetBeginCaptureEvent()->AddListener(&beginListener);
        proxy.GetEndCaptureEvent()->AddListener(&endListener);
    }
    // Removes the same addresses that were added. The proxy has to be alive here, so a journal is
    // declared after its proxy.
    ~CParamProxyJournal()
    {
        proxy.GetValueChangedEvent()->RemoveListener(&valueListener);
        proxy.GetBeginCaptureEvent()->RemoveListener(&beginListener);
        proxy.GetEndCaptureEvent()->RemoveListener(&endListener);
    }
    // Hands over the entries and leaves the journal empty, so each check sees only what was heard
    // since the previous one.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    struct CEntry : Zorvik::Core::ICommand {
        CEntry(CParamProxyJournal* journal, const char* name) : journal(journal), name(name) {}
        bool Execute() override
        {
            std::string entry = name;
            if (entry == "value") {
                // Read from the proxy during the notification, which proves that the new value is
                // already in place when listeners are called. NaN is spelled out because its
                // printed form differs between platforms; other values get six decimals, as in
                // "value 5.000000".
                const double value = journal->proxy.GetValue();
                entry += " " + (std::isnan(value) ? std::string("nan") : std::to_string(value));
            }
            journal->entries.push_back(entry);
            return true;
        }
        CParamProxyJournal* journal;
        const char* name;
    };

    CConstCaptureParamTimerProxy& proxy;
    std::vector<std::string> entries;
    CEntry valueListener{this, "value"};
    CEntry beginListener{this, "begin"};
    CEntry endListener{this, "end"};
};

using Entries = std::vector<std::string>;

struct CProxiedParam : CCaptureParam {
    explicit CProxiedParam(double value)
    {
        // The maximum is raised before the value is set because the parameter clamps to it: 2000
        // would be kept as 1000.
        GetWritableInfo().SetMax(1000);
        SetValue(value);
    }
    // Changes the value without telling anyone, as a target whose changes are not announced.
    void SetSilently(double value)
    {
        auto* event = dynamic_cast<Zorvik::Core::CEventProvider*>(GetValueChangedEvent());
        // The event is off only for this one write, so later calls of SetValue are reported again.
        event->SetEnabled(false);
        SetValueGuarded(value);
        event->SetEnabled(true);
    }
};

} // namespace

TEST(CConstCaptureParamTimerProxy, OneTickPublishesTheLastOfManyChanges)
{
    CRecordingTimers timers;
    CProxiedParam target(0);
    CConstCaptureParamTimerProxy proxy(&target, &timers);
    CParamProxyJournal journal(proxy);
    for (int i = 1; i <= 1000; ++i)
        target.SetValue(i);
    EXPECT_EQ(proxy.GetValue(), 0.0);
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{"value 1000.000000"});
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{});

    // The target is free at both ticks, so there is no difference in its state to publish. The
    // gesture below spans a tick and is therefore heard.
    target.BeginCapture();
    target.EndCapture();
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{}) << "a gesture begun and ended between ticks";
    target.BeginCapture();
    target.SetValue(5);
    timers.TickAll();
    target.EndCapture();
    timers.TickAll();
    EXPECT_EQ(journal.Take(), (Entries{"begin", "value 5.000000", "end"}));
}

TEST(CConstCaptureParamTimerProxy, AReportedChangeIsRepublishedAPolledOneOnlyWhenReal)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CRecordingTimers timers;
    CProxiedParam target(3);
    CConstCaptureParamTimerProxy proxy(&target, &timers);
    CParamProxyJournal journal(proxy);
    // The target goes from 3 to 4 and back, so at the tick it equals the published value. The
    // report alone is enough for a notification, in contrast to polling below, where the value
    // itself must differ.
    target.SetValue(4);
    target.SetValue(3);
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{"value 3.000000"}) << "reported, though equal to the published value";

    proxy.SetPollTarget(true);
    target.SetSilently(7); // no event
    timers.TickAll();
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{"value 7.000000"}) << "polled: read every tick, published once";

    // NaN is unequal even to itself, so a plain comparison cannot tell whether it is new. Here the
    // step from 7 to NaN and the one from NaN to 2 are each published once.
    target.SetSilently(nan);
    timers.TickAll();
    target.SetSilently(2);
    timers.TickAll();
    EXPECT_EQ(journal.Take(), (Entries{"value nan", "value 2.000000"})) << "NaN counts as a value";
}

// A proxy told of its target's changes has a polling timer and rings the bell for each report,
// so that a paced thread wakes for it; one that reads its target at every tick has a plain
// timer.
TEST(CConstCaptureParamTimerProxy, ATargetReportingItsChangesRingsForAPollingTimer)
{
    CRecordingTimers timers;
    CProxiedParam target(0);
    CConstCaptureParamTimerProxy proxy(&target, &timers);
    ASSERT_EQ(timers.timers.size(), 1u);
    EXPECT_EQ(timers.polling.size(), 1u);

    for (const auto& [name, change] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"value", [&] { target.SetValue(3); }},
             {"begin", [&] { target.BeginCapture(); }},
             {"end", [&] { target.EndCapture(); }}}) {
        // Read before each change, since only a difference matters and not the bell's absolute
        // value.
        const std::uint32_t bell = Platform::ReadPollingBell();
        change();
        EXPECT_NE(Platform::ReadPollingBell(), bell) << name;
    }

    // The mode decides the kind of timer. Switching replaces the registration and never adds a
    // second one, so the total stays at one while the polling list empties and fills again.
    proxy.SetPollTarget(true);
    ASSERT_EQ(timers.timers.size(), 1u);
    EXPECT_TRUE(timers.polling.empty());
    proxy.SetPollTarget(false);
    EXPECT_EQ(timers.polling.size(), 1u);
    // The first tick of this test: the 3 set in the loop is still picked up after two switches of
    // mode.
    timers.TickAll();
    EXPECT_EQ(proxy.GetValue(), 3.0);
}

TEST(CConstCaptureParamTimerProxy, PausedOrFrozenNothingIsPublished)
{
    CRecordingTimers timers;
    CProxiedParam target(0);
    target.BeginCapture();
    CConstCaptureParamTimerProxy proxy(&target, &timers);
    EXPECT_TRUE(proxy.IsCaptured());
    CParamProxyJournal journal(proxy);
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{}) << "captured at construction: no begin follows";

    // The call returns the state it replaces: false when a running proxy is paused, true when it
    // is resumed.
    EXPECT_FALSE(proxy.SetPaused(true));
    EXPECT_TRUE(proxy.IsPaused());
    target.SetValue(8);
    target.EndCapture();
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{});
    EXPECT_TRUE(proxy.SetPaused(false));
    timers.TickAll();
    // What happened during the pause is kept and comes with the first tick after it. Within one
    // tick a begin goes before the value and an end after it, so listeners hear the value inside
    // the gesture.
    EXPECT_EQ(journal.Take(), (Entries{"value 8.000000", "end"}));

    proxy.EnableUpdate(false);
    target.BeginCapture();
    target.SetValue(9);
    timers.TickAll();
    EXPECT_EQ(journal.Take(), Entries{}) << "frozen";
    proxy.EnableUpdate(true);
    timers.TickAll();
    EXPECT_EQ(journal.Take(), (Entries{"begin", "value 9.000000"}));
}

TEST(CCaptureParamTimerProxy, WritesGoThroughAndPublishWhatTheTargetKept)
{
    struct Row {
        const char* what;
        double written;
        bool changePending; // the target changed since the last tick
        Entries heard;
        double published;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"the published value, nothing pending: silent", 5, false, {}, 5},
        {"the published value with a change pending", 5, true, {"value 5.000000"}, 5},
        {"a new value", 6, false, {"value 6.000000"}, 6},
        {"clamped by the target", 2000, false, {"value 1000.000000"}, 1000},
        {"NaN is kept as the maximum", nan, false, {"value 1000.000000"}, 1000},
    };
    for (const Row& row : rows) {
        CRecordingTimers timers;
        CProxiedParam target(5);
        CCaptureParamTimerProxy proxy(&target, &timers);
        CParamProxyJournal journal(proxy);
        // Leaves a reported change pending while the target again holds 5. Writing 5 then has to
        // notify, although neither the published value nor the target's value differs from it.
        if (row.changePending) {
            target.SetValue(1);
            target.SetSilently(5);
        }
        proxy.SetValue(row.written);
        // Taken before any tick, so these notifications come from SetValue itself. They carry what
        // the target kept, such as 1000 for a written 2000.
        EXPECT_EQ(journal.Take(), row.heard) << row.what;
        EXPECT_EQ(proxy.GetValue(), row.published) << row.what;
        EXPECT_EQ(target.GetValue(), row.published) << row.what;
        timers.TickAll();
        EXPECT_EQ(journal.Take(), Entries{}) << row.what << ": the tick adds nothing";
    }
}

TEST(CCaptureParamTimerProxy, GesturesGoThroughOnce)
{
    CRecordingTimers timers;
    CProxiedParam target(0);
    CCaptureParamTimerProxy proxy(&target, &timers);
    CParamProxyJournal journal(proxy);
    proxy.BeginCapture();
    // A repeated begin is not counted: the single EndCapture below already releases the target,
    // and the second one has no effect.
    proxy.BeginCapture();
    EXPECT_TRUE(target.IsCaptured());
    proxy.EndCapture();
    EXPECT_FALSE(target.IsCaptured());
    proxy.EndCapture();
    timers.TickAll();
    // Both are heard although no tick ran between them, unlike a gesture made directly on the
    // target.
    EXPECT_EQ(journal.Take(), (Entries{"begin", "end"}));

    proxy.SetRefreshTime(100);
    EXPECT_EQ(proxy.GetRefreshTime(), 100);
    ASSERT_EQ(timers.timers.size(), 1u);
    EXPECT_EQ(timers.timers.begin()->second, 100);
}
