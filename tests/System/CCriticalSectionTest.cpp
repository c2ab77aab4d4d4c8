/*
 * Exercises the lock, the scoped lock, the reference count and the shared instance from more than
 * one thread. Two threads run the same loop where a lost update would show in the final count, and
 * single questions go to another thread through std::async.
 */
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/Core/TSingletonInstance.h"
#include "Zorvik/System/CCriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using Zorvik::Core::CAutoLock;
using Zorvik::System::CCriticalSection;

TEST(CCriticalSection, IsReentrantAndTryLockFailsOnlyForOtherThreads)
{
    CCriticalSection section;
    section.Lock();
    EXPECT_TRUE(section.TryLock()) << "the holding thread may take it again";
    {
        CAutoLock nested(section);
        // Must ask from another thread, since this one owns the section and would succeed.
        EXPECT_FALSE(std::async(std::launch::async, [&] { return section.TryLock(); }).get());
    }
    // Two unlocks answer Lock and TryLock; nested gave its own level back at the end of its scope.
    section.Unlock();
    section.Unlock();
    auto other = std::async(std::launch::async, [&] {
        bool taken = section.TryLock();
        if (taken)
            section.Unlock();
        return taken;
    });
    EXPECT_TRUE(other.get()) << "free again after as many unlocks as locks";
}

TEST(CAutoLock, ExcludesOtherThreadsForItsScope)
{
    CCriticalSection section;
    // Deliberately not atomic: only the lock makes 2 x 10000 increments add up to 20000.
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            CAutoLock lock(&section);
            ++counter;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}

TEST(MTRefCountItem, ConcurrentAddRefReleasePairsKeepTheCount)
{
    int alive = 0;
    struct Item {
        explicit Item(int& alive) : alive(alive) { ++alive; }
        ~Item() { --alive; }
        int& alive;
    };
    // The test's own reference keeps the count at 1 or more during the loops, so no Release there
    // is the last one.
    auto* item = new Zorvik::Core::MTRefCountItem<Item*>(new Item(alive));
    auto work = [item] {
        for (int i = 0; i < 20000; ++i) {
            item->AddRef();
            item->Release();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(item->GetRefCount(), 1);
    item->Release();
    EXPECT_EQ(alive, 0);
}

namespace {
struct Shared {
    Shared() { ++created; }
    ~Shared() { ++destroyed; }
    static inline std::atomic<int> created = 0;
    static inline std::atomic<int> destroyed = 0;
};
using SharedHolder = Zorvik::Core::TSingletonInstance<Shared, CCriticalSection>;
} // namespace

TEST(TSingletonInstance, SharedFromTheFirstUserToTheLastAcrossThreads)
{
    // The counts are process-wide: measure from what earlier runs of this test left.
    const int createdBefore = Shared::created;
    const int destroyedBefore = Shared::destroyed;
    auto* first = new SharedHolder;
    auto* second = new SharedHolder;
    auto* idle = new SharedHolder;
    // The first request comes from another thread and creates the object that first must then
    // share.
    Shared* fromOther = std::async(std::launch::async, [&] { return second->GetInstance(); }).get();
    EXPECT_EQ(first->GetInstance(), fromOther);
    // Asking again must not count first as a second user, or deleting both holders would leave the
    // object alive.
    EXPECT_EQ(first->GetInstance(), fromOther);
    EXPECT_EQ(Shared::created - createdBefore, 1);
    delete idle;
    delete first;
    EXPECT_EQ(Shared::destroyed - destroyedBefore, 0) << "a holder that never asked is no user";
    delete second;
    EXPECT_EQ(Shared::destroyed - destroyedBefore, 1);
    // With its last user gone the object was destroyed, so a new holder creates a second one.
    SharedHolder again;
    EXPECT_NE(again.GetInstance(), nullptr);
    EXPECT_EQ(Shared::created - createdBefore, 2);
}
