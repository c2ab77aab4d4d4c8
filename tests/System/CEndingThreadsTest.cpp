#include "Zorvik/System/CEndingThreads.h"
#include "Zorvik/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using Zorvik::System::CEndingThreads;
using Zorvik::System::CEvent;
using Zorvik::System::IEndingThreads;

namespace {

constexpr std::int32_t kEndPatience = 10000; // ms: only reached when something is broken

// What the test sees of an object it let go: it may be destroyed by then.
struct CSeen {
    CEvent open {false};       // lets the thread end
    CEvent ended {false};      // the thread has left the object
    CEvent destroying {false}; // the destructor began
    std::atomic<int> endRequests {0};
    std::atomic<bool> destroyed {false};
    std::atomic<bool> endedBeforeDestroyed {false};
};

// A thread that runs until the test opens its gate.
class CGatedThread : public IEndingThreads {
public:
    explicit CGatedThread(std::shared_ptr<CSeen> seen)
        : m_seen(std::move(seen)), m_thread([seen = m_seen, this] {
              seen->open.Wait(kEndPatience);
              m_ended = true;
              seen->ended.Set();
          })
    {
    }
    ~CGatedThread() override
    {
        m_seen->destroying.Set();
        m_thread.join();
        m_seen->endedBeforeDestroyed = m_ended.load();
        m_seen->destroyed = true;
    }

    void RequestEnd() override { ++m_seen->endRequests; }
    bool HasEnded() override { return m_ended; }

private:
    std::shared_ptr<CSeen> m_seen;
    std::atomic<bool> m_ended {false};
    std::thread m_thread;
};

} // namespace

// A kept object is asked to end and stays until its thread has: a later Keep destroys the ones
// that ended, and DestroyAll (an unload, the exit) the rest, waiting for their threads.
TEST(CEndingThreads, KeptObjectsGoOnlyOnceTheirThreadsHaveEnded)
{
    auto first = std::make_shared<CSeen>();
    auto second = std::make_shared<CSeen>();
    auto third = std::make_shared<CSeen>();
    CEndingThreads::Keep(new CGatedThread(first));
    EXPECT_EQ(first->endRequests, 1);
    CEndingThreads::Keep(new CGatedThread(second));
    EXPECT_FALSE(first->destroyed) << "its thread still runs";

    first->open.Set();
    ASSERT_TRUE(first->ended.Wait(kEndPatience));
    CEndingThreads::Keep(new CGatedThread(third));
    EXPECT_TRUE(first->destroyed) << "a later keep destroys what has ended";
    EXPECT_FALSE(second->destroyed);
    EXPECT_FALSE(third->destroyed);

    // The threads end only once their objects are being destroyed: DestroyAll waits for them.
    std::thread opener([&] {
        for (CSeen* seen : {second.get(), third.get()}) {
            seen->destroying.Wait(kEndPatience);
            seen->open.Set();
        }
    });
    CEndingThreads::DestroyAll();
    opener.join();
    for (CSeen* seen : {first.get(), second.get(), third.get()}) {
        EXPECT_TRUE(seen->destroyed);
        EXPECT_TRUE(seen->endedBeforeDestroyed);
    }
}
