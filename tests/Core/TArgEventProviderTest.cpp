/*
 * Checks a provider that hands an argument to its listeners, above all when the list changes or
 * Notify is called again during a run. Each listener logs its letter and the argument, so
 * "a1b1a2c2c1" shows which run a call belongs to. Unlike CEventProvider, the outer run here
 * continues after a nested one.
 */
#include "Zorvik/Core/TArgEventProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using Zorvik::Core::TArgEventProvider;
using Zorvik::Core::TIArgCommand;

namespace {

class ArgListener : public TIArgCommand<int> {
public:
    ArgListener(char name, std::string& log) : m_name(name), m_log(log) {}

    bool Execute(int argument) override
    {
        // Adding a char to a std::string makes a string, so 'a' with 7 logs "a7".
        m_log += m_name + std::to_string(argument);
        if (action)
            action(argument);
        return true;
    }

    std::function<void(int)> action;

private:
    char m_name;
    std::string& m_log;
};

struct ArgProvider : ::testing::Test {
    std::string log;
    TArgEventProvider<int> provider;
    ArgListener a{'a', log}, b{'b', log}, c{'c', log};

    void SetUp() override
    {
        provider.Connect(&a);
        provider.AddListener(&b);
        provider.AddListener(&c);
    }
};

} // namespace

TEST_F(ArgProvider, PassesTheArgumentInOrder)
{
    provider.Notify(7);
    EXPECT_EQ(log, "a7b7c7");
}

TEST_F(ArgProvider, RemovingTheRunningListenerContinuesWithTheNextOne)
{
    // b removes its own entry while it runs; the walk must still find c afterwards.
    b.action = [&](int) { provider.RemoveListener(&b); };
    provider.Notify(1);
    EXPECT_EQ(log, "a1b1c1");
    log.clear();
    provider.Notify(2);
    EXPECT_EQ(log, "a2c2");
}

TEST_F(ArgProvider, RemovingTheNextListenerSkipsIt)
{
    TIArgCommand<int>* next = &c;
    b.action = [&](int) { provider.DisconnectListener(next, false); };
    provider.Notify(1);
    EXPECT_EQ(log, "a1b1");
    // Without destroy the caller's pointer keeps its value.
    EXPECT_EQ(next, &c);
}

TEST_F(ArgProvider, NestedNotificationSkipsTheRunningListenerAndTheOuterOneGoesOn)
{
    b.action = [&](int value) {
        if (value == 1)
            provider.Notify(2);
    };
    provider.Notify(1);
    // The nested run skips b, which is still running, and the outer run then goes on to c with its
    // own argument 1.
    EXPECT_EQ(log, "a1b1" "a2c2" "c1");
}

TEST_F(ArgProvider, NestedNotificationRemovingTheOuterRunningListener)
{
    b.action = [&](int value) {
        if (value == 1)
            provider.Notify(2);
    };
    c.action = [&](int value) {
        // Removes the entry at which the outer run is standing. That run must still reach c, hence
        // the final "c1".
        if (value == 2)
            provider.RemoveListener(&b);
    };
    provider.Notify(1);
    EXPECT_EQ(log, "a1b1" "a2c2" "c1");
    log.clear();
    provider.Notify(3);
    EXPECT_EQ(log, "a3c3");
}
