/*
 * Checks the parts of a group cell that do not depend on how it arranges children: automatic and
 * fixed dimensions, measuring, scaling between units and the origin of a child. The group tests
 * measure with UpdateSize alone, without placing anything, while the conversion tests call the
 * helpers directly with chosen numbers.
 */
#include "TestLayoutCells.h"

#include <gtest/gtest.h>

using namespace Zorvik::Layout;
using namespace Zorvik::Core::Align;
using Zorvik::Core::C2DDoubleVector;
using Zorvik::Core::C2DSize;

TEST(CBaseGroupLayoutCell, ANewGroupFollowsItsNaturalSizeAlignedLeftAndTop)
{
    // The arguments are width, height, horizontal margin, vertical margin, spacing and direction.
    CGroupLayoutCell group(0, 0, 0, 0, 0, kLayoutVertical);
    EXPECT_TRUE(group.IsAutoWidth());
    EXPECT_TRUE(group.IsAutoHeight());
    EXPECT_EQ(group.GetInternalHAlign(), kHAlignLeft);
    EXPECT_EQ(group.GetInternalVAlign(), kVAlignTop);
}

TEST(CBaseGroupLayoutCell, AFixedDimensionHoldsWhateverTheChildrenNeed)
{
    CGroupLayoutCell group(400, 0, 0, 0, 0, kLayoutVertical);
    // The final 1 hands the leaf over to the group, which deletes it; cells that live on the stack
    // are added with 0.
    group.AddCell(new CTestLeafCell({500, 30}), CLayoutOptions(), 1);
    group.SetAutoWidth(false);
    group.UpdateSize();
    // Only the width is fixed, so 400 holds against the leaf's 500 while the height still follows
    // the leaf.
    EXPECT_EQ(group.GetSize(), C2DSize(400, 30));
}

TEST(CBaseGroupLayoutCell, UpdateSizeOfACleanGroupChangesNothing)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, kLayoutVertical);
    auto* child = new CTestLeafCell({10, 10});
    group.AddCell(child, CLayoutOptions(), 1);
    group.UpdateSize();
    child->SetSize({50, 50}); // the group is not told
    group.UpdateSize();
    EXPECT_EQ(group.GetSize(), C2DSize(10, 10));
}

TEST(CBaseGroupLayoutCell, MeasuringCountsARelativeDimensionByItsMinimumOnly)
{
    struct Case {
        int minimumWidth;
        int expectedWidth;
    };
    // Half of a width still being measured has no value yet, so neither 0.5 nor the leaf's own 80
    // counts; -1 means no minimum and adds 0.
    for (const Case c : {Case{30, 30}, Case{-1, 0}}) {
        CGroupLayoutCell group(0, 0, 0, 0, 0, kLayoutHorizontal);
        auto* child = new CTestLeafCell({80, 10});
        child->SetMinSize({c.minimumWidth, -1});
        CLayoutOptions options;
        options.SetRelativeWidth(0.5f);
        group.AddCell(child, options, 1);
        group.UpdateSize();
        EXPECT_EQ(group.GetNaturalSize().width, c.expectedWidth) << "minimum " << c.minimumWidth;
    }
}

TEST(CBaseGroupLayoutCell, ScaledSizesConvertBetweenAChildsUnitsAndItsParents)
{
    CTestLeafCell child;
    child.SetScaling(2.0);
    child.SetSize({10, 7});
    EXPECT_EQ(CBaseGroupLayoutCell::GetScaledCellSize(&child), C2DSize(20, 14));
    CBaseGroupLayoutCell::SetScaledCellSize(&child, {21, 14}); // 10.5 rounds away from zero
    EXPECT_EQ(child.GetSize(), C2DSize(11, 7));

    // Dividing by a scaling of 0 has no result, so the size becomes 0 x 0 instead.
    child.SetScaling(0.0);
    CBaseGroupLayoutCell::SetScaledCellSize(&child, {21, 14});
    EXPECT_EQ(child.GetSize(), C2DSize(0, 0));
    EXPECT_EQ(CBaseGroupLayoutCell::GetScaledCellSize(nullptr), C2DSize(0, 0));
}

TEST(CBaseGroupLayoutCell, AChildsOriginAddsMarginsAndPositionScaledAndTheOffsetInTheParentsUnits)
{
    CGroupLayoutCell group(0, 0, 4, 3, 0, kLayoutVertical);
    group.SetScaling(2.0);
    group.SetOffset({5, 0});
    C2DDoubleVector out;
    group.ComputeChildOrigin(out, {100.0, 50.0}, {10, 0}, 2.0);
    // x is 100 + 2 * (4 + 10) + 5 = 133 and y is 50 + 2 * (3 + 0) + 0 = 56; the offset is not
    // scaled.
    EXPECT_EQ(out, C2DDoubleVector(133.0, 56.0));
}
