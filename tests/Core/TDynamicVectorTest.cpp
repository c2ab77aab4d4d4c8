/*
 * Checks how growth strategies turn a requested count into a capacity, and how vectors built on
 * them allocate, keep and drop elements. The first test feeds tables of counts and capacities
 * straight to the strategies; the others reach the same rules through construction, copying and
 * Resize. The second argument of Resize permits shrinking: with false the storage stays even when
 * the count falls. Steps within a test build on each other, because a Resize starts from the
 * capacity the previous one left.
 */
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CExpGrowthStrategy.h"
#include "Zorvik/Core/CStepGrowthStrategy.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Core/TMemoryCopier.h"
#include "Zorvik/Core/TNCDynamicVector.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Zorvik::Core;

namespace {

TEST(GrowthStrategies, CapacityForARequestedCount)
{
    // With capacity 5 and step 4 a new block has at least 5 + 4 = 9 elements, so a count of 6
    // gives 9 while 20 gives 20. In the last row INT_MAX - 1 + 8 does not fit an int, and the
    // count itself is expected.
    const struct {
        int count;
        int capacity;
        int step;
        int expected;
        const char* shows;
    } stepRows[] = {
        {6, 5, 1, 6, "grows to the count"},
        {6, 5, 4, 9, "grows by at least the step"},
        {20, 5, 4, 20, "a count past the step is taken as is"},
        {5, 6, 1, 6, "5 is not below 6 - 1"},
        {4, 6, 1, 4, "shrinks to the exact count"},
        {0, 6, 1, 0, "shrinks to nothing"},
        {-3, 6, 1, 0, "a negative count counts as 0"},
        {INT_MAX, INT_MAX - 1, 8, INT_MAX, "no overflow past the int range"},
    };
    for (const auto& row : stepRows)
        EXPECT_EQ(CStepGrowthStrategy(row.step).GetNewCapacity(row.count, row.capacity), row.expected) << row.shows;

    // The growing rows fit the larger of two sizes, the count and one and a half times the
    // capacity, each rounded up to a multiple of four: 5 over 4 gives 8, 13 over 12 gives 20.
    // Rounding INT_MAX up would leave the int range, so it must come back unchanged.
    const struct {
        int count;
        int capacity;
        int expected;
        const char* shows;
    } expRows[] = {
        {1, 0, 4, "first block"},
        {5, 4, 8, "count rounded up to four"},
        {9, 8, 12, "half of the capacity"},
        {13, 12, 20, "half of 12 is 18, rounded to 20"},
        {12, 20, 12, "below two thirds: shrink to the rounded count"},
        {13, 20, 20, "13 is not below 13"},
        {0, 20, 0, "shrink to nothing"},
        {0, 0, 0, "nothing stays nothing"},
        {-1, 8, 0, "a negative count counts as 0"},
        {INT_MAX, 1 << 30, INT_MAX, "no overflow past the int range"},
    };
    for (const auto& row : expRows)
        EXPECT_EQ(CExpGrowthStrategy().GetNewCapacity(row.count, row.capacity), row.expected) << row.shows;
}

TEST(TDynamicVector, StepOneResizesExactlyAndShrinksOnlyWhenAllowed)
{
    TDynamicVector<int> v(5);
    EXPECT_EQ(v.GetCount(), 5);
    EXPECT_EQ(v.GetCapacity(), 5);
    v.Resize(6, true);
    EXPECT_EQ(v.GetCapacity(), 6);
    // 5 is not below 6 - 1, so one spare element is tolerated although shrinking is allowed.
    v.Resize(5, true);
    EXPECT_EQ(v.GetCapacity(), 6);
    v.Resize(4, false);
    EXPECT_EQ(v.GetCapacity(), 6);
    EXPECT_EQ(v.GetCount(), 4);
    // The count is already 4, yet the capacity must still drop from 6, so Resize cannot stop early
    // on an unchanged count.
    v.Resize(4, true);
    EXPECT_EQ(v.GetCapacity(), 4);

    v.Resize(0, false);
    EXPECT_NE(v.GetData(), nullptr);
    EXPECT_EQ(v.GetCapacity(), 4);
    v.Resize(0, true);
    EXPECT_EQ(v.GetData(), nullptr);
    EXPECT_EQ(v.GetCapacity(), 0);
}

TEST(TDynamicVector, ReallocationKeepsTheFirstElements)
{
    TDynamicVector<CCharString> kept(4);
    TNCDynamicVector<CCharString> dropped(4);
    const char* names[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        kept[i] = names[i];
        dropped[i] = names[i];
    }
    // Both vectors move to a new block of two. Only the TDynamicVector carries "a" and "b" over;
    // the other one's new block holds default strings.
    kept.Resize(2, true);
    dropped.Resize(2, true);
    ASSERT_EQ(kept.GetCapacity(), 2);
    ASSERT_EQ(dropped.GetCapacity(), 2);
    EXPECT_STREQ(kept[0].GetString(), "a");
    EXPECT_STREQ(kept[1].GetString(), "b");
    EXPECT_STREQ(dropped[0].GetString(), "");
    EXPECT_STREQ(dropped[1].GetString(), "");

    kept.Resize(3, true); // grows: copies the two it had
    EXPECT_STREQ(kept[1].GetString(), "b");
    EXPECT_STREQ(kept[2].GetString(), "");
}

TEST(TDynamicVector, ElementsBeyondTheCountSurviveInsideTheCapacity)
{
    TDynamicVector<int> v(3);
    v[0] = 10;
    v[1] = 11;
    v[2] = 12;
    // This only lowers the count. Growing back to 3 needs no new block, so slots 1 and 2 show
    // their old values again.
    v.Resize(1, false);
    v.Resize(3, false);
    EXPECT_EQ(v[1], 11);
    EXPECT_EQ(v[2], 12);

    TNCDynamicVector<int> nc(3);
    nc[2] = 7;
    nc.Resize(2, false);
    nc.Resize(3, false);
    EXPECT_EQ(nc[2], 7);
}

TEST(TDynamicVector, NegativeCountsCountAsZero)
{
    TDynamicVector<int> fromNegative(-4);
    EXPECT_EQ(fromNegative.GetCount(), 0);
    EXPECT_EQ(fromNegative.GetData(), nullptr);

    TDynamicVector<int> v(3);
    v.Resize(-2, true);
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_EQ(v.GetCapacity(), 0);
}

TEST(TDynamicVector, ConstructedFromValuesCopiesThem)
{
    const double values[] = {1.5, 2.5, 3.5};
    TDynamicVector<double, CStepGrowthStrategy, TMemoryCopier<double>> v(3, values);
    EXPECT_EQ(v.GetCount(), 3);
    EXPECT_EQ(v[2], 3.5);

    // A null source still yields the requested count; the element values are left unchecked.
    TDynamicVector<double> none(2, nullptr);
    EXPECT_EQ(none.GetCount(), 2);
}

TEST(TDynamicVector, ExponentialCharacterVector)
{
    TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> v;
    const int capacities[] = {4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 20};
    for (int n = 1; n <= 13; ++n) {
        v.Resize(n, false);
        v[n - 1] = static_cast<char>('a' + n - 1);
        EXPECT_EQ(v.GetCapacity(), capacities[n - 1]) << "count " << n;
    }
    // Two thirds of 20, in whole numbers, is 13, so 12 is low enough to shrink. The move to the
    // smaller block must keep the twelfth letter.
    v.Resize(12, true);
    EXPECT_EQ(v.GetCapacity(), 12);
    EXPECT_EQ(v[11], 'l');
}

TEST(TDynamicVector, CopiesAreDeepAndMovesTakeTheStorage)
{
    TDynamicVector<CCharString> a(2);
    a[0] = "x";
    a[1] = "y";
    TDynamicVector<CCharString> b(a);
    b[0] = "changed";
    EXPECT_STREQ(a[0].GetString(), "x");
    EXPECT_EQ(b.GetCapacity(), 2);

    // Finding the same address in c shows that the move took the block over instead of copying its
    // strings.
    const CCharString* storage = b.GetData();
    TDynamicVector<CCharString> c(std::move(b));
    EXPECT_EQ(c.GetData(), storage);
    EXPECT_EQ(b.GetCount(), 0);
    EXPECT_EQ(b.GetData(), nullptr);

    a = c;
    EXPECT_STREQ(a[0].GetString(), "changed");
    // Assigning through this alias makes source and target the same object, whose elements must
    // survive.
    const auto& itself = a;
    a = itself;
    EXPECT_STREQ(a[1].GetString(), "y");
}

TEST(TDynamicVector, ResizeThroughTheBaseUsesTheCopier)
{
    TDynamicVector<int> v(2);
    v[0] = 1;
    v[1] = 2;
    // A plain TNCDynamicVector loses its elements on reallocation, so 1 and 2 surviving the move
    // from 2 to 8 shows that a call through the base still reaches the derived class's copying.
    TNCDynamicVector<int>& base = v;
    base.Resize(8, false);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
}

} // namespace
