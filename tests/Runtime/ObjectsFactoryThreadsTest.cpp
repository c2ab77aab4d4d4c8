/*
 * Four threads each create, check and delete 500 doubles through the registry, and an atomic
 * counter shared by all of them must still be zero after the joins.
 */
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <latch>
#include <thread>

using namespace Zorvik::Runtime;

namespace {

// Once loaded the registry is only read, so threads create objects at the same time
// without a lock.
TEST(ObjectsFactoryThreads, ConcurrentCreationNeedsNoLock)
{
    const char* guid = TClassGUID<double>::Value;
    constexpr int kThreads = 4;
    constexpr int kRounds = 500;
    std::latch start(kThreads);
    std::atomic<int> failures{0};
    std::array<std::thread, kThreads> threads;
    for (std::thread& thread : threads)
    {
        thread = std::thread([&] {
            // The latch opens when the last of the 4 threads arrives. Without it the first thread
            // could finish its rounds before the last one starts, and the creations would hardly
            // overlap.
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i)
            {
                auto* value = static_cast<double*>(CreateObject(guid, guid));
                if (value == nullptr || *value != 0.0 || !IsObjectRegistered(guid, guid))
                    ++failures;
                delete value;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
