// The module's editor thread when a hosted plug-in, called from work there, ends it
// (pthread_exit): the caller of that work and every caller after it go on at once without the work
// done, a caller already waiting behind it among them; the last holder lets the thread go without
// waiting; the next editor gets a thread anew. Each test runs in a process of its own that an
// alarm ends, so that a wait for the ended thread fails instead of hanging.
#include "ZorvikExt/VSTPlugin/CEditorThread.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "RunTestBounded.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

using ZorvikExt::VSTPlugin::CEditorThread;

class CClient : public CEditorThread::IClient {
public:
    bool IsOwnRootWindow(Platform::HWND) const override { return false; }
};

constexpr unsigned kBoundSeconds = 60;

TEST(CEditorThread, AThreadThatAPluginEndsIsKnownToHaveEndedAndNobodyWaitsForIt)
{
    if (Zorvik::Tests::RanCurrentTestBounded(kBoundSeconds))
        return;
    Platform::Headless::CHeadlessDriver driver;
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "ended in work alone (an editor's close)" : "ended in work");
        CClient client;
        std::shared_ptr<CEditorThread> thread = CEditorThread::Acquire();
        ASSERT_NE(thread, nullptr);
        const auto ends = [] { pthread_exit(nullptr); };
        EXPECT_FALSE(alone ? thread->CallAlone(client, ends) : thread->Call(client, ends));
        EXPECT_TRUE(thread->HasEnded());
        bool ran = false;
        EXPECT_FALSE(thread->CallAlone(client, [&ran] { ran = true; }));
        EXPECT_FALSE(thread->Call(client, [&ran] { ran = true; }));
        thread->Post(client, [&ran] { ran = true; });
        EXPECT_FALSE(ran);
        std::shared_ptr<CEditorThread> next = CEditorThread::Acquire();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, thread);
        EXPECT_TRUE(next->Call(client, [&ran] { ran = true; }));
        EXPECT_TRUE(ran);
        EXPECT_FALSE(next->HasEnded());
        thread.reset();
        next.reset();
    }
}

// An editor closing (work alone) while the work before it ends the thread: whether its work was
// queued before the end or after, its caller goes on, told it was not done.
TEST(CEditorThread, ACallerWaitingBehindTheWorkThatEndsTheThreadGoesOn)
{
    if (Zorvik::Tests::RanCurrentTestBounded(kBoundSeconds))
        return;
    Platform::Headless::CHeadlessDriver driver;
    CClient first, second;
    std::shared_ptr<CEditorThread> thread = CEditorThread::Acquire();
    ASSERT_NE(thread, nullptr);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started{false};
    thread->Post(first, [&started, released] {
        started = true;
        released.wait();
        pthread_exit(nullptr);
    });
    std::future<bool> closed = std::async(std::launch::async, [&] { return thread->CallAlone(second, [] {}); });
    release.set_value();
    EXPECT_FALSE(closed.get());
    EXPECT_TRUE(started.load());
    EXPECT_TRUE(thread->HasEnded());
}

} // namespace
