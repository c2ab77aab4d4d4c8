/*
 * Checks a ring of past values: Push adds one, and GetDelayed(1) reads the newest. The tests cover
 * size rounding, clearing on a new size, refusal of a size that is too large, and copying.
 */
#include "Zorvik/Core/TCircularBuffer.h"

#include <gtest/gtest.h>

namespace {

using Zorvik::Core::TCircularBuffer;

TEST(TCircularBuffer, SizesAreRoundedUpToPowersOfTwo)
{
    const struct {
        // Zero and negative requests give 1, and a request for 1 gives 2; 1024 stays as it is
        // while 1025 doubles to 2048.
        int asked, size;
    } cases[] = {{-5, 1}, {0, 1}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {1000, 1024}, {1024, 1024}, {1025, 2048}};
    for (const auto& c : cases) {
        TCircularBuffer<float> ring(c.asked);
        EXPECT_EQ(ring.GetCount(), c.size) << c.asked;
    }
}

TEST(TCircularBuffer, ANewSizeStartsZeroedAndAHugeOneIsRefused)
{
    TCircularBuffer<float> ring(4);
    for (float x : {1.f, 2.f, 3.f, 4.f, 5.f})
        ring.Push(x);
    ring.SetCount(1000);
    ASSERT_EQ(ring.GetCount(), 1024);
    for (int d = 1; d <= ring.GetCount(); ++d)
        ASSERT_EQ(ring.GetDelayed(d), 0.f) << d;

    ring.Push(7.f);
    // A refused size must leave both the count and the stored values alone.
    for (int huge : {TCircularBuffer<float>::MaxSize + 1, 2000000000})
        ring.SetCount(huge);
    EXPECT_EQ(ring.GetCount(), 1024);
    EXPECT_EQ(ring.GetDelayed(1), 7.f);
}

TEST(TCircularBuffer, GivesThePastValuesAcrossTheWrapAndCopiesThem)
{
    TCircularBuffer<float> ring(4);
    for (int i = 1; i <= 10; ++i)
        ring.Push(static_cast<float>(i));
    // After ten pushes into four places the delays 1 to 4 read 10, 9, 8 and 7.
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(ring.GetDelayed(d), 11.f - d) << d;

    TCircularBuffer<float> copy(ring);
    ring.Reset();
    EXPECT_EQ(ring.GetDelayed(1), 0.f);
    // The copy has its own storage, so resetting the ring does not clear it.
    EXPECT_EQ(copy.GetDelayed(2), 9.f);
    ring = copy;
    EXPECT_EQ(ring.GetDelayed(4), 7.f);
}

} // namespace
