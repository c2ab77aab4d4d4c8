/*
 * Pins down which listeners run, and in which order, when the list changes while a notification is
 * passing through it. The fixture registers three listeners that append their names to one shared
 * log, so the log text is the exact run order. A test gives a listener an action that disconnects,
 * adds, notifies again or deletes the provider from inside the run; a second Notify on a cleared
 * log often shows what stayed registered. The tests without the fixture cover disabling, duplicate
 * registration and disconnecting with destroy.
 */
#include "Zorvik/Core/CEventProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Zorvik::Core::CEventProvider;
using Zorvik::Core::ICommand;

namespace {

// A listener that records its name into a shared log and then runs an optional action.
class Listener : public ICommand {
public:
    Listener(std::string name, std::string& log) : m_name(std::move(name)), m_log(log) {}

    bool Execute() override
    {
        // The name is logged before the action, so whatever a nested Notify logs comes after it.
        m_log += m_name;
        if (action)
            action();
        return true;
    }

    std::function<void()> action;

private:
    std::string m_name;
    std::string& m_log;
};

struct ThreeListeners : ::testing::Test {
    // Must stay above the listeners: members are built in declaration order, and the listeners
    // bind a reference to this string.
    std::string log;
    CEventProvider provider;
    Listener l1{"1", log}, l2{"2", log}, l3{"3", log};

    void SetUp() override
    {
        provider.AddListener(&l1);
        provider.AddListener(&l2);
        provider.AddListener(&l3);
    }
};

} // namespace

TEST_F(ThreeListeners, RunInOrderOfAddition)
{
    provider.Notify();
    EXPECT_EQ(log, "123");
}

TEST_F(ThreeListeners, ListenerDisconnectingTheNextOneStopsItRunning)
{
    l2.action = [&] {
        ICommand* next = &l3;
        provider.DisconnectListener(next, false);
    };
    provider.Notify();
    EXPECT_EQ(log, "12");
}

TEST_F(ThreeListeners, ListenerDestroyingItselfLetsTheRestRun)
{
    // Disconnects itself with destroy while it runs.
    struct SelfDestroying : ICommand {
        CEventProvider& provider;
        ICommand*& self;
        SelfDestroying(CEventProvider& provider, ICommand*& self) : provider(provider), self(self) {}
        bool Execute() override
        {
            // The object is deleted by this call, so nothing after it may touch a member.
            provider.DisconnectListener(self, true);
            return true;
        }
    };
    ICommand* self = nullptr;
    // The object holds a reference to the pointer variable, not a copy of its value. It therefore
    // sees the address assigned here after construction, and the provider can null the same
    // variable when it destroys the object.
    self = new SelfDestroying(provider, self);
    // Re-adding l3 last gives the order 1, 2, self, 3, so the 3 in the log proves that the walk
    // survived the deletion.
    provider.RemoveListener(&l3);
    provider.AddListener(self);
    provider.AddListener(&l3);

    provider.Notify();
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(log, "123");
    log.clear();
    provider.Notify();
    EXPECT_EQ(log, "123");
}

TEST_F(ThreeListeners, ListenerRemovingTheOneThatRunsBeforeIt)
{
    l2.action = [&] { provider.RemoveListener(&l1); };
    provider.Notify();
    // Losing an entry that has already run does not shift the current pass; 1 is missing from the
    // next one.
    EXPECT_EQ(log, "123");
    log.clear();
    provider.Notify();
    EXPECT_EQ(log, "23");
}

TEST_F(ThreeListeners, AddedDuringNotificationRunsOnlyWhenTheCursorReachesIt)
{
    Listener added("A", log);
    struct Case {
        const char* what;
        Listener* adder;
        const char* first;
    };
    for (const Case& c : {Case{"added by the first runs after the last", &l1, "123A"},
                          Case{"added by the last waits for the next notification", &l3, "123"}}) {
        log.clear();
        // Drops the registration left by the previous case; in the first case there is nothing to
        // remove.
        provider.RemoveListener(&added);
        bool once = true;
        c.adder->action = [&] {
            if (once)
                provider.AddListener(&added);
            once = false;
        };
        provider.Notify();
        EXPECT_EQ(log, c.first) << c.what;
        log.clear();
        provider.Notify();
        EXPECT_EQ(log, "123A") << c.what;
        // The lambda refers to once, which ends with this iteration, so it must not stay attached.
        c.adder->action = nullptr;
    }
}

TEST_F(ThreeListeners, ReentrantNotificationSkipsTheRunningListenerAndEndsTheOuterOne)
{
    int depth = 0;
    l2.action = [&] {
        if (++depth == 1)
            provider.Notify();
    };
    provider.Notify();
    EXPECT_EQ(log, "12" "13") << "inner run: 1 and 3 (2 is running); outer stops after 2";
    log.clear();
    // The increment now gives 6, so l2 does not notify again and this is a plain pass.
    depth = 5;
    provider.Notify();
    EXPECT_EQ(log, "123") << "the re-entering listener is not left marked running";
}

TEST_F(ThreeListeners, OuterRunningListenerRemovedByNestedNotification)
{
    // l2 notifies again; inside, l3 removes l2, the entry the outer notification is running.
    bool nested = false;
    l2.action = [&] {
        if (!nested) {
            nested = true;
            provider.Notify();
        }
    };
    l3.action = [&] { provider.RemoveListener(&l2); };
    provider.Notify();
    // The outer run logs 1 and 2, the nested one 1 and 3. The outer run then ends, even though its
    // current entry was removed meanwhile.
    EXPECT_EQ(log, "1213");
    log.clear();
    provider.Notify();
    EXPECT_EQ(log, "13");
}

TEST_F(ThreeListeners, ListenerDestroyingTheProvider)
{
    auto* owned = new CEventProvider;
    owned->AddListener(&l1);
    owned->AddListener(&l2);
    // Notify is still on the stack when the provider is deleted, so it must not read the
    // provider's members afterwards or go on to l2.
    l1.action = [&] { delete owned; };
    owned->Notify();
    EXPECT_EQ(log, "1");
}

TEST(CEventProvider, DisabledCountsWithoutRunningAndEnablingDropsTheCount)
{
    std::string log;
    Listener l("1", log);
    CEventProvider provider;
    provider.AddListener(&l);
    provider.SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        provider.Notify();
    EXPECT_EQ(provider.GetPendingCount(), 3);
    provider.SetEnabled(true);
    EXPECT_EQ(provider.GetPendingCount(), 0);
    EXPECT_EQ(log, "");
    provider.Notify();
    EXPECT_EQ(log, "1");
}

TEST(CEventProvider, SameCommandTwiceRunsTwiceRemoveTakesAllDisconnectOne)
{
    std::string log;
    Listener l("x", log);
    ICommand* pointer = &l;
    CEventProvider provider;
    provider.Connect(&l);
    provider.AddListener(&l);
    provider.Notify();
    EXPECT_EQ(log, "xx");

    provider.DisconnectListener(pointer, false);
    EXPECT_EQ(pointer, &l);
    log.clear();
    provider.Notify();
    EXPECT_EQ(log, "x");

    // Brings the command back to two registrations, so RemoveListener has more than one entry to
    // take out.
    provider.AddListener(&l);
    provider.RemoveListener(&l);
    log.clear();
    provider.Notify();
    EXPECT_EQ(log, "");
}

TEST(CEventProvider, DisconnectWithDestroyDeletesAnUnregisteredCommandAndIgnoresNull)
{
    std::string log;
    ICommand* command = new Listener("x", log);
    CEventProvider provider;
    provider.DisconnectListener(command, true);
    EXPECT_EQ(command, nullptr);
    // The pointer is null since the first call, which makes this the null case.
    provider.DisconnectListener(command, true);
    provider.AddListener(nullptr);
    provider.Notify();
    EXPECT_EQ(log, "");
}
