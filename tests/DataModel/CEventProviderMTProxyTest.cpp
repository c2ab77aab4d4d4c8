/*
 * Exercises a proxy that connects to an event source on the source's own thread and passes its
 * notifications on, either at once or through an invoker that queues them for the listeners'
 * thread. The tests run a real message loop as the source's thread and, where a listeners' thread
 * is wanted, a queue drained by hand, so the test body decides when a waiting notification is
 * delivered. They read the counters right after InvokeSync and so rely on it to return only once
 * its command has run. Source, invoker and loop are handed over as plain pointers and are declared
 * before the proxy, so that they outlive it.
 */
#include "Zorvik/DataModel/CEventProviderMTProxy.h"
#include "Zorvik/System/CMTEventProvider.h"
#include "Zorvik/System/CMessageLoop.h"
#include "Zorvik/System/CThread.h"

#include "System/TestCommand.h"
#include "System/TestInvoker.h"

#include <gtest/gtest.h>

#include <memory>

using Zorvik::DataModel::CEventProviderMTProxy;
using Zorvik::System::CMTEventProvider;
using Zorvik::System::CMessageLoop;
using Zorvik::System::CThread;
using ZorvikTest::CFunctionCommand;
using ZorvikTest::CQueueInvoker;

namespace {

// A source that remembers on which thread its listeners were changed.
class CWatchedSource : public CMTEventProvider {
public:
    void Connect(Zorvik::Core::ICommand* command) override
    {
        connectedOn = CThread::GetCallerThreadId();
        CMTEventProvider::Connect(command);
    }

    void RemoveListener(Zorvik::Core::ICommand* command) override
    {
        disconnectedOn = CThread::GetCallerThreadId();
        CMTEventProvider::RemoveListener(command);
    }

    // Zero stands for "not called yet". Both ids are atomic because the overrides may write them
    // on the source's thread while the test body reads them on its own.
    std::atomic<std::uint32_t> connectedOn {0};
    std::atomic<std::uint32_t> disconnectedOn {0};
};

} // namespace

TEST(CEventProviderMTProxy, WithoutNotificationInvokerNotifiesAtOnceOnTheSourceThread)
{
    CMessageLoop sourceThread;
    ASSERT_TRUE(sourceThread.Start());
    CWatchedSource source;
    std::atomic<std::uint32_t> notifiedOn {0};
    CFunctionCommand listener([&] { notifiedOn = CThread::GetCallerThreadId(); });
    {
        // With a null invoker the listener runs inside source.Notify(). The inner scope ends the
        // proxy's life while the source and its loop still run, so the disconnect can be observed
        // afterwards.
        CEventProviderMTProxy proxy(&source, nullptr, &sourceThread);
        proxy.AddListener(&listener);
        CFunctionCommand notify([&] { source.Notify(); });
        sourceThread.InvokeSync(&notify, false);
        EXPECT_EQ(listener.runs, 1);
        EXPECT_NE(notifiedOn, 0u);
        EXPECT_EQ(notifiedOn, source.connectedOn) << "notified on the source's thread";
        EXPECT_NE(source.connectedOn, CThread::GetCallerThreadId()) << "connected on the source's thread";
    }
    EXPECT_EQ(source.disconnectedOn, source.connectedOn);
    source.Notify();
    EXPECT_EQ(listener.runs, 1) << "disconnected with the proxy";
}

TEST(CEventProviderMTProxy, QueuesNotificationsToTheListenersThread)
{
    // This invoker runs its commands inside RunPending, so the test's own thread plays the
    // listeners' thread.
    CQueueInvoker listenersThread;
    CMessageLoop sourceThread;
    ASSERT_TRUE(sourceThread.Start());
    CWatchedSource source;
    CEventProviderMTProxy proxy(&source, &listenersThread, &sourceThread);
    CFunctionCommand listener;
    proxy.AddListener(&listener);

    CFunctionCommand notify([&] { source.Notify(); });
    // Two notifications arrive before the queue is drained. The first queues a command, the second
    // finds it still waiting and adds none, so one pending run serves both and the listener's
    // count goes from 0 to 1.
    sourceThread.InvokeSync(&notify, false);
    sourceThread.InvokeSync(&notify, false);
    EXPECT_EQ(listener.runs, 0) << "nothing runs on the source's thread";
    EXPECT_EQ(listenersThread.RunPending(), 1) << "a notification that still waits takes the next one in";
    EXPECT_EQ(listener.runs, 1);
    sourceThread.InvokeSync(&notify, false);
    EXPECT_EQ(listenersThread.RunPending(), 1) << "once it ran, the next notification is queued again";
    EXPECT_EQ(listener.runs, 2);

    source.Notify(); // on the listeners' own thread: at once
    EXPECT_EQ(listener.runs, 3);
    EXPECT_EQ(listenersThread.RunPending(), 0);
}

// Notifications already queued when the proxy dies must not reach it.
TEST(CEventProviderMTProxy, QueuedNotificationsOfADestroyedProxyAreDropped)
{
    CQueueInvoker listenersThread;
    CMessageLoop sourceThread;
    ASSERT_TRUE(sourceThread.Start());
    CMTEventProvider source;
    CFunctionCommand listener;
    auto proxy = std::make_unique<CEventProviderMTProxy>(&source, &listenersThread, &sourceThread);
    proxy->AddListener(&listener);
    CFunctionCommand notify([&] { source.Notify(); });
    sourceThread.InvokeSync(&notify, false);
    proxy.reset();
    // The queued command outlives the proxy and still counts as one run, but it has to find out
    // that the proxy is gone instead of calling into it.
    EXPECT_EQ(listenersThread.RunPending(), 1);
    EXPECT_EQ(listener.runs, 0);
}

TEST(CEventProviderMTProxy, DisconnectsEvenWhenTheSourceThreadHasStopped)
{
    CMessageLoop sourceThread;
    ASSERT_TRUE(sourceThread.Start());
    CMTEventProvider source;
    CFunctionCommand listener;
    {
        CEventProviderMTProxy proxy(&source, nullptr, &sourceThread);
        proxy.AddListener(&listener);
        // Stopped while the proxy is still connected, so the proxy's destructor cannot count on
        // the loop to run its disconnect.
        sourceThread.Stop();
    }
    source.Notify(); // would reach the destroyed proxy if it stayed connected
    EXPECT_EQ(listener.runs, 0);
}

// A listener of the proxy may destroy it while it is notified: on the listeners' thread while the
// source goes on notifying from its own thread, or on the source's thread when the proxy has no
// notification invoker. Nothing reaches the destroyed proxy afterwards.
TEST(CEventProviderMTProxy, ListenerMayDestroyTheProxyOnTheListenersThread)
{
    CQueueInvoker listenersThread;
    CMessageLoop sourceThread;
    ASSERT_TRUE(sourceThread.Start());
    CMTEventProvider source;
    auto* proxy = new CEventProviderMTProxy(&source, &listenersThread, &sourceThread);
    std::atomic<int> heard {0};
    CFunctionCommand destroyer([&] {
        if (++heard == 3) {
            delete proxy;
            proxy = nullptr;
        }
    });
    CFunctionCommand after;
    proxy->AddListener(&destroyer);
    proxy->AddListener(&after);
    CFunctionCommand notifySource([&] { source.Notify(); });
    sourceThread.AddTimer(0, &notifySource); // notifies at every pass of the source's loop
    // The destroyer runs inside RunPending on this same thread, so the plain pointer is written
    // and read by one thread only.
    while (proxy != nullptr) {
        // A hang bound, generous for a loaded machine under the thread sanitizer.
        ASSERT_TRUE(listenersThread.queued.Wait(60000)) << "the source's notifications stopped coming";
        listenersThread.RunPending();
    }
    // The timer holds the address of notifySource, which is destroyed before sourceThread, so it
    // has to be taken off before the test ends.
    sourceThread.RemoveTimer(&notifySource, false);
    listenersThread.RunPending(); // what was queued for the destroyed proxy
    EXPECT_EQ(heard, 3);
    // Rounds 1 and 2 reach both listeners. In round 3 the destroyer, added first, deletes the
    // proxy, and the round must stop there.
    EXPECT_EQ(after.runs, 2);
    source.Notify();
    EXPECT_EQ(listenersThread.RunPending(), 0) << "the destroyed proxy left the source";
}

TEST(CEventProviderMTProxy, ListenerMayDestroyTheProxyOnTheSourcesThread)
{
    CMessageLoop sourceThread;
    ASSERT_TRUE(sourceThread.Start());
    CMTEventProvider source;
    auto* proxy = new CEventProviderMTProxy(&source, nullptr, &sourceThread);
    CFunctionCommand destroyer([&] {
        // Deletes the proxy in the middle of its own notification, on the source's thread. Once
        // this returns, the proxy may neither go on to the next listener nor touch its members.
        delete proxy;
        proxy = nullptr;
    });
    CFunctionCommand after;
    proxy->AddListener(&destroyer);
    proxy->AddListener(&after);
    CFunctionCommand notifySource([&] { source.Notify(); });
    ASSERT_TRUE(sourceThread.InvokeSync(&notifySource, false));
    EXPECT_EQ(proxy, nullptr);
    EXPECT_EQ(destroyer.runs, 1);
    EXPECT_EQ(after.runs, 0);
    // A second notification tells a proxy that has left the source from one that merely cut the
    // first round short.
    ASSERT_TRUE(sourceThread.InvokeSync(&notifySource, false));
    EXPECT_EQ(destroyer.runs, 1) << "the destroyed proxy left the source";
}
