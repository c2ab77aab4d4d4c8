/*
 * Checks a growable array whose flag decides what happens to slots between the count and the
 * capacity. With the flag true, only slots below the count are live; with false, each slot of the
 * capacity is live and keeps its value. Filled prepares arrays with known old values past the
 * count, which lets the tests see whether a slot was reset or kept.
 */
#include "Zorvik/Core/Array.h"
#include "Zorvik/Core/CCharString.h"

#include <gtest/gtest.h>

using Zorvik::Core::Array;
using Zorvik::Core::CCharString;

namespace {

// Fills the whole capacity with 100, 101 and so on before lowering the count, so slot 3 of
// Filled(flag, 8, 3) last held 103.
Array<int> Filled(bool countOnlyLive, int capacity, int count)
{
    Array<int> array(countOnlyLive);
    array.SetCount(capacity);
    for (int i = 0; i < capacity; ++i)
        array[i] = 100 + i;
    array.SetCount(count);
    return array;
}

TEST(Array, SetCountZeroesOnlySlotsThatBecomeLive)
{
    Array<int> onlyLive = Filled(true, 8, 3);
    onlyLive.SetCount(5);
    EXPECT_EQ(onlyLive.GetCapacity(), 8);
    // Slots 3 and 4 held 103 and 104. They become live again with the new count and must be
    // zeroed.
    EXPECT_EQ(onlyLive[3], 0);
    EXPECT_EQ(onlyLive[4], 0);

    Array<int> allLive = Filled(false, 8, 3);
    allLive.SetCount(5);
    EXPECT_EQ(allLive[3], 103) << "every slot is live: old values stay";
    EXPECT_EQ(allLive[4], 104);
}

TEST(Array, GrowingPastTheCapacityReallocatesExactly)
{
    Array<int> onlyLive = Filled(true, 4, 2);
    onlyLive.SetCount(6);
    // The new capacity is the requested count, with no spare room. With the flag true only slots 0
    // and 1 are carried over, so slot 2 loses its 102.
    EXPECT_EQ(onlyLive.GetCapacity(), 6);
    EXPECT_EQ(onlyLive[1], 101);
    EXPECT_EQ(onlyLive[2], 0) << "slots past the live count are zeroed";
    EXPECT_EQ(onlyLive[5], 0);

    Array<int> allLive = Filled(false, 4, 2);
    allLive.SetCount(6);
    EXPECT_EQ(allLive[3], 103) << "all capacity slots were live and are kept";
    EXPECT_EQ(allLive[4], 0);
}

TEST(Array, ResizeFillsFromTheOldCountInBothModes)
{
    for (bool countOnlyLive : {true, false}) {
        Array<int> array = Filled(countOnlyLive, 8, 3);
        // The count goes from 3 to 5, so slots 3 and 4 take the fill value whichever mode is used.
        array.Resize(5, -1);
        EXPECT_EQ(array[3], -1);
        EXPECT_EQ(array[4], -1);
        EXPECT_EQ(array[5], 105) << "beyond the new count nothing changes";
        array.Resize(10, 7);
        EXPECT_EQ(array.GetCapacity(), 10);
        // This slot held 105 but lay past the old count of 5, so it is filled too, even where it
        // was live.
        EXPECT_EQ(array[5], 7);
        EXPECT_EQ(array[9], 7);
        EXPECT_EQ(array[2], 102);
    }
}

TEST(Array, ClassElementsAreConstructedAndDestroyedAsSlotsChange)
{
    Array<CCharString> names(true);
    names.Resize(2, CCharString("fill"));
    names[0] = "first";
    // Destroys "fill" in slot 1; the next call builds that slot anew.
    names.SetCount(1);
    names.SetCount(3);
    EXPECT_STREQ(names[0].GetString(), "first");
    EXPECT_STREQ(names[1].GetString(), "") << "a destroyed slot comes back default-constructed";
    names.Resize(5, CCharString("x"));
    EXPECT_STREQ(names[4].GetString(), "x");

    Array<CCharString> copy(names);
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy.GetCapacity(), 5);
    EXPECT_STREQ(copy[0].GetString(), "first");
    // Assignment takes over the source's mode along with its contents.
    copy = Array<CCharString>(false);
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_FALSE(copy.IsCountOnlyLive());
}

TEST(Array, NegativeCountsCountAsZero)
{
    Array<int> array = Filled(true, 4, 4);
    array.SetCount(-3);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 4);
}

} // namespace
