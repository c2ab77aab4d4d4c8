/*
 * Checks an array that keeps its storage when shrunk, reuses it when grown back, and reallocates
 * past its capacity. A constructor flag, on by default, decides whether elements returning to the
 * count are zeroed.
 */
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TFixedArray.h"

#include <gtest/gtest.h>

namespace {

using Zorvik::Core::CCharString;
using Zorvik::Core::TFixedArray;

TEST(TFixedArray, StartsWithItsCountOfDefaults)
{
    const TFixedArray<double> values(48);
    EXPECT_EQ(values.GetCount(), 48);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(values[47], 0.0);
    EXPECT_EQ(TFixedArray<double>().GetCount(), 0);
}

// Shrink to 2 and grow back to 4 within the storage, then grow past it.
TEST(TFixedArray, ResizingKeepsTheStorageAndZeroesReturningElementsOnlyWhenAsked)
{
    for (const bool zeroNew : {true, false}) {
        TFixedArray<int> values(4, zeroNew);
        for (int i = 0; i < 4; ++i)
            values[i] = 10 + i;
        values.Resize(2);
        EXPECT_EQ(values.GetCount(), 2);
        EXPECT_EQ(values.GetCapacity(), 4) << "shrinking keeps the storage";
        // Still within capacity 4, so without the flag the 12 and 13 written before the shrink
        // reappear.
        values.Resize(4);
        EXPECT_EQ(values[1], 11);
        EXPECT_EQ(values[2], zeroNew ? 0 : 12) << zeroNew;
        EXPECT_EQ(values[3], zeroNew ? 0 : 13) << zeroNew;

        values.Resize(6);
        EXPECT_EQ(values.GetCapacity(), 6);
        EXPECT_EQ(values[0], 10) << "the first elements are kept";
        EXPECT_EQ(values[4], 0) << "new storage always holds defaults";
        EXPECT_EQ(values[5], 0);
        values.Resize(-1);
        EXPECT_EQ(values.GetCount(), 0);
    }
}

TEST(TFixedArray, ACopyHoldsExactlyTheSourcesElements)
{
    TFixedArray<CCharString> names(5);
    names[0] = "Gain";
    names[1] = "Pan";
    // The source now has count 2 but storage for 5, so a capacity of 2 in the copy shows that it
    // is sized by the count.
    names.Resize(2);
    TFixedArray<CCharString> copy(names);
    names[0] = "Changed";
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetCapacity(), 2);
    EXPECT_STREQ(copy[0].GetString(), "Gain");
    EXPECT_STREQ(copy[1].GetString(), "Pan");
    EXPECT_TRUE(copy.IsZeroingNew());
}

} // namespace
