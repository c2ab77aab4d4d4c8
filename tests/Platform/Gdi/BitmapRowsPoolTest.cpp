/*
 * Checks the pool that keeps the memory of large bitmap rows for reuse. Rows go back through Give
 * with the size they were taken with, and a later Take of exactly that size gets them again,
 * zeroed. The pool keeps nothing below kSmallestKept and no more than kMostKept bytes in all.
 */
#include "Platform/Gdi/CBitmapRowsPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace PlatformTests {
namespace {

using Platform::CBitmapRowsPool;

bool AllZero(const void* rows, std::size_t bytes)
{
    const auto* begin = static_cast<const std::uint8_t*>(rows);
    return std::all_of(begin, begin + bytes, [](std::uint8_t byte) { return byte == 0; });
}

TEST(BitmapRowsPoolTest, RowsGivenBackComeAgainZeroedForTheirSizeOnly)
{
    CBitmapRowsPool pool;
    constexpr std::size_t kLarge = CBitmapRowsPool::kSmallestKept;
    void* rows = pool.Take(kLarge);
    ASSERT_NE(rows, nullptr);
    // Filled with a nonzero byte, so that reuse without clearing would show below.
    std::memset(rows, 0xAB, kLarge);
    pool.Give(rows, kLarge);
    EXPECT_EQ(pool.GetKeptBytes(), kLarge);

    void* other = pool.Take(kLarge + 4);
    EXPECT_NE(other, rows) << "rows of another size are not handed out";
    EXPECT_EQ(pool.GetKeptBytes(), kLarge);
    void* again = pool.Take(kLarge);
    EXPECT_EQ(again, rows);
    EXPECT_TRUE(AllZero(again, kLarge)) << "the last bitmap's pixels showed through";
    EXPECT_EQ(pool.GetKeptBytes(), 0u);
    pool.Give(other, kLarge + 4);
    pool.Give(again, kLarge);
}

TEST(BitmapRowsPoolTest, SmallRowsAndRowsPastTheBoundAreFreed)
{
    CBitmapRowsPool pool;
    // Four bytes below the smallest kept size, so the rows are freed at once.
    pool.Give(pool.Take(CBitmapRowsPool::kSmallestKept - 4), CBitmapRowsPool::kSmallestKept - 4);
    EXPECT_EQ(pool.GetKeptBytes(), 0u);

    constexpr std::size_t kQuarter = CBitmapRowsPool::kMostKept / 4;
    std::vector<void*> taken;
    // All six are taken before any is given back, so they are separate blocks. Four quarters fill
    // the bound and the last two are freed.
    for (int i = 0; i < 6; ++i)
        taken.push_back(pool.Take(kQuarter));
    for (void* rows : taken)
        pool.Give(rows, kQuarter);
    EXPECT_EQ(pool.GetKeptBytes(), CBitmapRowsPool::kMostKept);
}

TEST(BitmapRowsPoolTest, ThreadsTakeAndGiveRowsAtOnce)
{
    CBitmapRowsPool pool;
    constexpr std::size_t kLarge = CBitmapRowsPool::kSmallestKept;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool, t] {
            for (int i = 0; i < 50; ++i) {
                void* rows = pool.Take(kLarge);
                ASSERT_NE(rows, nullptr);
                EXPECT_TRUE(AllZero(rows, kLarge));
                // t + 1 is never 0, so rows passed on uncleared fail the check in whichever thread
                // takes them next.
                std::memset(rows, t + 1, kLarge);
                pool.Give(rows, kLarge);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Each of the four threads holds one block at a time, so at most four are ever needed.
    EXPECT_LE(pool.GetKeptBytes(), 4 * kLarge);
}

} // namespace
} // namespace PlatformTests
