/*
 * Checks how many timers are served by one registration with an underlying provider. The
 * serializer registers itself as a command at the greatest common divisor of its rounded periods,
 * and each call of its Execute is one tick that runs the timers then due. The tests play the
 * provider: a fake records the add and remove calls, and the test calls Execute by hand, so no
 * real time passes. Timer commands stay with the caller unless a removal asks for their
 * destruction.
 */
#include "Zorvik/System/CTimerSerializer.h"

#include "System/TestCommand.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::Core::ICommand;
using Zorvik::System::CTimerSerializer;
using Zorvik::System::ITimerProvider;
using ZorvikTest::CFunctionCommand;

namespace {

// Records what the serializer asks of its underlying timer.
class CRecordingProvider : public ITimerProvider {
public:
    bool AddTimer(std::int32_t period, ICommand* command) override
    {
        calls.push_back("add " + std::to_string(period));
        registered = command;
        return true;
    }

    // The destroy flag is only recorded and nothing is deleted. Removing some other command leaves
    // the current registration as it is.
    void RemoveTimer(ICommand* command, bool destroy) override
    {
        calls.push_back(destroy ? "remove destroy" : "remove");
        if (registered == command)
            registered = nullptr;
    }

    // Swapping empties the record, so each expectation sees just the calls made since the one
    // before.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    ICommand* registered = nullptr;
};

using Calls = std::vector<std::string>;

} // namespace

// Its own timer may sleep through a still stretch only while every timer it runs may.
TEST(CTimerSerializer, ItsTimerPollsExactlyWhileAllOfItsTimersPoll)
{
    ZorvikTest::CRecordingTimers provider;
    CTimerSerializer serializer(&provider, true);
    CFunctionCommand meter;
    CFunctionCommand animation;
    serializer.AddPollingTimer(50, &meter);
    EXPECT_EQ(provider.polling.count(&serializer), 1u);
    serializer.AddTimer(50, &animation);
    // One timer that does not poll is enough to make the shared registration an ordinary one, even
    // though the meter still polls.
    EXPECT_EQ(provider.polling.count(&serializer), 0u);
    serializer.Enable(false);
    serializer.Enable(true);
    // Enabling registers anew, and this must work out the kind of registration from the timers
    // again instead of falling back to polling.
    EXPECT_EQ(provider.polling.count(&serializer), 0u);
    serializer.RemoveTimer(&animation, false);
    EXPECT_EQ(provider.polling.count(&serializer), 1u);
    EXPECT_EQ(provider.timers.at(&serializer), 50);
    serializer.Execute();
    EXPECT_EQ(meter.runs, 1);
}

TEST(CTimerSerializer, PeriodsAreRoundedUpToTensOfMilliseconds)
{
    struct Case {
        std::int32_t period;
        std::int32_t rounded;
    };
    // Zero and negative periods get the smallest period, 10. The largest value has to go down, to
    // 2147483640, because the next multiple of ten does not fit in 32 bits.
    const Case cases[] = {{25, 30}, {0, 10}, {5, 10}, {-7, 10}, {10, 10}, {11, 20}, {100, 100}, {INT32_MAX, INT32_MAX / 10 * 10}};
    for (const Case& c : cases)
        EXPECT_EQ(CTimerSerializer::RoundPeriod(c.period), c.rounded) << c.period;
}

TEST(CTimerSerializer, TicksAtTheGreatestCommonDivisorOfItsPeriods)
{
    CRecordingProvider provider;
    CTimerSerializer serializer(&provider, true);
    CFunctionCommand fifty;
    CFunctionCommand hundred;
    serializer.AddTimer(50, &fifty);
    // A registration is replaced by a remove followed by an add, and the remove is sent even when
    // nothing was registered before.
    EXPECT_EQ(provider.TakeCalls(), (Calls {"remove", "add 50"})) << "the first timer registers it";
    EXPECT_EQ(provider.registered, &serializer);
    serializer.AddTimer(100, &hundred);
    EXPECT_EQ(serializer.GetBasePeriod(), 50);
    EXPECT_TRUE(provider.TakeCalls().empty()) << "an unchanged base leaves the registration alone";

    for (int tick = 1; tick <= 4; ++tick) {
        serializer.Execute();
        EXPECT_EQ(fifty.runs, tick);
        // With a base of 50 ms the 100 ms timer needs two ticks, so over ticks 1 to 4 the integer
        // division gives 0, 1, 1, 2.
        EXPECT_EQ(hundred.runs, tick / 2) << "the 100 ms timer runs on every second tick";
    }

    CFunctionCommand thirty;
    serializer.AddTimer(25, &thirty);
    // 25 is rounded up to 30 first, and the greatest common divisor of 50, 100 and 30 is 10. With
    // 25 unrounded it would have been 25.
    EXPECT_EQ(serializer.GetBasePeriod(), 10);
    EXPECT_EQ(provider.TakeCalls(), (Calls {"remove", "add 10"}));
}

TEST(CTimerSerializer, RemovingTheLastTimerUnregistersIt)
{
    CRecordingProvider provider;
    CTimerSerializer serializer(&provider, true);
    CFunctionCommand first;
    CFunctionCommand second;
    serializer.AddTimer(20, &first);
    serializer.AddTimer(30, &second);
    // Drops the calls made while adding, which moved the base from 20 to 10, the common divisor of
    // 20 and 30.
    provider.TakeCalls();
    serializer.RemoveTimer(&first, false);
    EXPECT_EQ(serializer.GetBasePeriod(), 30);
    EXPECT_EQ(provider.TakeCalls(), (Calls {"remove", "add 30"}));
    serializer.RemoveTimer(&second, false);
    // -1 stands for having no timers; a real base is at least 10.
    EXPECT_EQ(serializer.GetBasePeriod(), -1);
    EXPECT_EQ(provider.TakeCalls(), (Calls {"remove"}));
    EXPECT_EQ(provider.registered, nullptr);

    serializer.AddTimer(45, &first);
    EXPECT_EQ(provider.TakeCalls(), (Calls {"remove", "add 50"})) << "registered again at the rounded period";

    std::atomic<int> destroyed {0};
    serializer.RemoveTimer(new CFunctionCommand({}, &destroyed), true);
    EXPECT_EQ(destroyed, 1) << "destroy deletes a command that was never a timer too";
}

TEST(CTimerSerializer, RegistersOnlyWhileEnabledAndHoldingTimers)
{
    CRecordingProvider provider;
    CTimerSerializer serializer(&provider, false);
    CFunctionCommand listener;
    serializer.GetEnableChangedEvent()->AddListener(&listener);
    CFunctionCommand timer;
    serializer.AddTimer(40, &timer);
    // A timer added while disabled is kept but not registered, and Enable below picks it up with
    // its period.
    EXPECT_TRUE(provider.TakeCalls().empty());

    serializer.Enable(true);
    EXPECT_EQ(provider.TakeCalls(), (Calls {"add 40"}));
    serializer.Enable(true);
    EXPECT_EQ(listener.runs, 1) << "enabling twice notifies once";

    CRecordingProvider other;
    serializer.SetTimerProvider(&other);
    EXPECT_EQ(provider.TakeCalls(), (Calls {"remove"}));
    // The timers and their base move to the new provider unchanged, after the old one has been
    // told to let go, so the serializer is never registered with both.
    EXPECT_EQ(other.TakeCalls(), (Calls {"add 40"}));

    serializer.Enable(false);
    EXPECT_EQ(other.TakeCalls(), (Calls {"remove"}));
    serializer.SetTimerProvider(nullptr);
    serializer.Enable(true); // no provider: nothing to register with
    EXPECT_TRUE(serializer.IsEnabled());
}

TEST(CTimerSerializer, TimersMayRemoveTimersDuringATick)
{
    CRecordingProvider provider;
    CTimerSerializer serializer(&provider, true);
    std::vector<std::string> order;
    CFunctionCommand first([&] { order.push_back("first"); });
    CFunctionCommand third([&] { order.push_back("third"); });
    CFunctionCommand fourth([&] { order.push_back("fourth"); });
    std::atomic<int> destroyed {0};
    // Declared before it is assigned so that the lambda can capture it by reference and find the
    // finished pointer when it runs.
    CFunctionCommand* second = nullptr;
    second = new CFunctionCommand(
        [&] {
            order.push_back("second");
            serializer.RemoveTimer(&third, false);  // the next entry: skipped
            // Has to be the last statement: the removal may delete the command that holds this
            // lambda, and its captures with it.
            serializer.RemoveTimer(second, true);   // itself, destroyed while it runs
        },
        &destroyed);
    for (ICommand* command : {static_cast<ICommand*>(&first), static_cast<ICommand*>(second),
                              static_cast<ICommand*>(&third), static_cast<ICommand*>(&fourth)})
        serializer.AddTimer(10, command);

    serializer.Execute();
    // A removal takes effect within the same tick: third was due but does not run, while fourth,
    // behind the two removed entries, is still reached.
    EXPECT_EQ(order, (std::vector<std::string> {"first", "second", "fourth"}));
    EXPECT_EQ(destroyed, 1);
    order.clear();
    serializer.Execute();
    EXPECT_EQ(order, (std::vector<std::string> {"first", "fourth"}));
}

TEST(CTimerSerializer, ResetTimersRestartsEveryPhase)
{
    CRecordingProvider provider;
    CTimerSerializer serializer(&provider, true);
    CFunctionCommand fast;
    CFunctionCommand slow;
    serializer.AddTimer(10, &fast);
    serializer.AddTimer(30, &slow);
    serializer.Execute();
    serializer.Execute();
    // The base is 10 ms, so the slow timer runs on its third tick and has two behind it. Without
    // the reset the next Execute would run it; with it, three new ticks are needed.
    serializer.ResetTimers();
    serializer.Execute();
    serializer.Execute();
    EXPECT_EQ(slow.runs, 0) << "two ticks after the reset are short of 30 ms";
    serializer.Execute();
    EXPECT_EQ(slow.runs, 1);
}
