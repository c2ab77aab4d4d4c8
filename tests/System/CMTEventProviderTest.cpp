#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/CMessageLoop.h"

#include "System/TestCommand.h"

#include <gtest/gtest.h>

#include <thread>

using Zorvik::Core::ICommand;
using Zorvik::System::CMTEventProvider;
using Zorvik::System::CMessageLoop;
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

// As with the single-thread provider, a listener may destroy the provider that notifies it, here
// on a thread other than the one that built it: the listeners after it do not run and the
// notification touches nothing of the destroyed provider on its way out.
TEST(CMTEventProvider, ListenerMayDestroyTheProviderDuringItsNotification)
{
    CMessageLoop notifyingThread;
    ASSERT_TRUE(notifyingThread.Start());
    for (int round = 0; round < 20; ++round) {
        auto* provider = new CMTEventProvider;
        CFunctionCommand before;
        CFunctionCommand destroyer([&] {
            delete provider;
            provider = nullptr;
        });
        CFunctionCommand after;
        provider->AddListener(&before);
        provider->AddListener(&destroyer);
        provider->AddListener(&after);
        CFunctionCommand notify([&] { provider->Notify(); });
        ASSERT_TRUE(notifyingThread.InvokeSync(&notify, false));
        EXPECT_EQ(provider, nullptr);
        EXPECT_EQ(before.runs, 1);
        EXPECT_EQ(after.runs, 0) << "the listeners of a destroyed provider are gone";
    }
}
