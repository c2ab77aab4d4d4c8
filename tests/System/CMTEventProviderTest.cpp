#include "Zorvik/System/CMTEventProvider.h"

#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <thread>

using Zorvik::Core::ICommand;
using Zorvik::System::CMTEventProvider;
using ZorvikTest::CFunctionCommand;

// Listener changes from another thread wait for a running notification; under ThreadSanitizer
// this shows that the whole notification is guarded.
TEST(CMTEventProvider, ListenersMayChangeOnOneThreadWhileAnotherNotifies)
{
    CMTEventProvider provider;
    std::atomic<int> steady {0};
    CFunctionCommand always([&] { ++steady; });
    provider.AddListener(&always);
    constexpr int rounds = 2000;
    std::thread notifier([&] {
        for (int i = 0; i < rounds; ++i)
            provider.Notify();
    });
    CFunctionCommand coming;
    for (int i = 0; i < rounds; ++i) {
        provider.AddListener(&coming);
        provider.RemoveListener(&coming);
    }
    notifier.join();
    EXPECT_EQ(steady, rounds);
}

TEST(CMTEventProvider, ListenerMayDisconnectAndDestroyItselfWhileNotified)
{
    CMTEventProvider provider;
    std::atomic<int> destroyed {0};
    ICommand* self = nullptr;
    self = new CFunctionCommand([&] { provider.DisconnectListener(self, true); }, &destroyed);
    CFunctionCommand after;
    provider.AddListener(self);
    provider.AddListener(&after);
    provider.Notify();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(after.runs, 1);
    provider.Notify();
    EXPECT_EQ(after.runs, 2);
}
