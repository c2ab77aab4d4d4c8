/*
 * Pins down how the value vectors behave at their edges: indexes outside the range, negative
 * counts, growth after shrinking, and strings whose source changes later. Values that come into
 * being without being set must read as zero or as an empty string.
 */
#include "Zorvik/Audio/DSP/CDynamicParamsValues.h"
#include "Zorvik/Audio/DSP/CDynamicStringsValues.h"
#include "Zorvik/Audio/DSP/CParamsValues.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zorvik::Audio::DSP;

TEST(ValueVectorsTest, FixedValuesIgnoreIndexesOutside)
{
    const double initial[] = {1, 2, 3};
    CParamsValues values(3, initial);
    EXPECT_EQ(values.GetValueAt(3), 0.0);
    EXPECT_EQ(values.GetValueAt(-1), 0.0);
    values.SetValueAt(3, 1.0);
    values.SetValueAt(-1, 1.0);
    // The refused writes at 3 and -1 must not spill into the neighbouring last value.
    EXPECT_EQ(values.GetValueAt(2), 3.0);

    CParamsValues zeros(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(zeros.GetValueAt(i), 0.0);
    // A negative count makes an empty vector instead of reaching the allocation.
    EXPECT_EQ(CParamsValues(-2).GetCount(), 0);
}

TEST(ValueVectorsTest, GrowingKeepsValuesAndZeroesNewOnes)
{
    const double initial[] = {4, 5};
    CDynamicParamsValues values(2, initial);
    values.Resize(3, false);
    EXPECT_EQ(values.GetValueAt(0), 4.0);
    EXPECT_EQ(values.GetValueAt(1), 5.0);
    EXPECT_EQ(values.GetValueAt(2), 0.0);

    // Shrinking keeps the storage; growing back into it does not bring old values back.
    values.Resize(1, false);
    values.Resize(3, false);
    EXPECT_EQ(values.GetValueAt(1), 0.0);
    EXPECT_EQ(CDynamicParamsValues(5).GetValueAt(4), 0.0);
}

TEST(ValueVectorsTest, StringsKeepTheirOwnCopy)
{
    CDynamicStringsValues strings(2);
    EXPECT_STREQ(strings.GetValueAt(1), "");
    char buffer[] = "gain";
    strings.SetValueAt(0, buffer);
    // The replacement has four characters like the original, so it fits the five-byte buffer, and
    // a stored pointer would now show it.
    std::strcpy(buffer, "mix!");
    EXPECT_STREQ(strings.GetValueAt(0), "gain");

    CDynamicStringsValues copy(strings);
    strings.SetValueAt(0, "other");
    EXPECT_STREQ(copy.GetValueAt(0), "gain");

    strings.Resize(1, false);
    strings.Resize(2, false);
    EXPECT_STREQ(strings.GetValueAt(1), "");
}
