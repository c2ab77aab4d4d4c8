/*
 * Checks how a group measures and places its children as a column, row or stack, including flex,
 * relative sizes, wrapping, hidden children and insertion order. Most tests build a GroupOfLeaves,
 * lay it out at its natural size or at a fixed one, and compare the leaves' positions and sizes
 * with sums worked out by hand. Positions are counted inside the group's margins, while origins
 * include the margins and the place where the group itself was laid out. The later tests cover
 * relayouts after a change, detaching a child, and sums that leave the int range.
 */
#include "TestLayoutCells.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

using namespace Zorvik::Layout;
using namespace Zorvik::Core::Align;
using Zorvik::Core::C2DDoubleVector;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

namespace {

// A group with leaves of the given sizes, owned by the group.
struct GroupOfLeaves {
    // The callback receives the index of each leaf before it is added; without one the leaves keep
    // the default options, which center them on the cross axis.
    GroupOfLeaves(ELayoutType type, int hMargin, int vMargin, int spacing, const std::vector<C2DSize>& sizes,
        std::function<void(int, CLayoutOptions&)> options = nullptr)
        : group(0, 0, hMargin, vMargin, spacing, type)
    {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            CLayoutOptions o;
            if (options)
                options(static_cast<int>(i), o);
            leaves.push_back(new CTestLeafCell(sizes[i]));
            // The group takes ownership, so the pointers in leaves are good only as long as the
            // group lives.
            group.AddCell(leaves.back(), o, 1);
        }
    }

    // Lays the group out at a fixed size.
    void LayoutAtSize(C2DSize size)
    {
        // Automatic sizing has to be off before the layout, or the group would take its natural
        // size in place of the given one.
        group.SetFixedSize(size);
        group.SetAutoSize(false);
        group.LayoutAt({});
    }

    std::vector<int> Xs() const
    {
        std::vector<int> xs;
        for (const CTestLeafCell* leaf : leaves)
            xs.push_back(leaf->GetPosition().x);
        return xs;
    }
    std::vector<int> Ys() const
    {
        std::vector<int> ys;
        for (const CTestLeafCell* leaf : leaves)
            ys.push_back(leaf->GetPosition().y);
        return ys;
    }
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (const CTestLeafCell* leaf : leaves)
            widths.push_back(leaf->GetSize().width);
        return widths;
    }

    CGroupLayoutCell group;
    std::vector<CTestLeafCell*> leaves;
};

// The vector is captured by value because the returned callback outlives the argument. It needs
// one entry per leaf, as the index is not checked.
auto Flex(std::vector<float> flex)
{
    return [flex](int i, CLayoutOptions& o) { o.SetFlex(flex[i]); };
}

} // namespace

TEST(CGroupLayoutCell, AColumnStacksItsChildrenWithSpacingInsideItsMargins)
{
    GroupOfLeaves g(kLayoutVertical, 0, 4, 3, {{10, 10}, {10, 20}, {10, 30}},
        [](int, CLayoutOptions& o) { o.SetHAlign(kHAlignLeft); });
    g.group.LayoutAt({});
    // 10 + 20 + 30 for the children, 2 * 3 for the gaps and 2 * 4 for the margins make 74.
    EXPECT_EQ(g.group.GetSize(), C2DSize(10, 74));
    EXPECT_EQ(g.Ys(), (std::vector<int>{0, 13, 36}));
    // Position 13 plus the top margin 4; the position itself leaves the margin out.
    EXPECT_DOUBLE_EQ(g.leaves[1]->GetOrigin().y, 17.0);
    EXPECT_DOUBLE_EQ(g.leaves[2]->GetOrigin().y, 40.0);
}

TEST(CGroupLayoutCell, ChildrenAlignOnTheCrossAxisOrTakeTheirExplicitPosition)
{
    struct Case {
        const char* what;
        std::function<void(CLayoutOptions&)> set;
        int x;
    };
    // Alignment is worked out over the full width of 50, and the margin of 5 is then taken off,
    // because positions start inside it: explicit 12 becomes 7.
    const Case cases[] = {
        {"left", [](CLayoutOptions& o) { o.SetHAlign(kHAlignLeft); }, 0},
        {"center: (50 - 10) / 2 - 5", [](CLayoutOptions&) {}, 15},
        {"right: 50 - 10 - 2 * 5", [](CLayoutOptions& o) { o.SetHAlign(kHAlignRight); }, 30},
        {"explicit, from the outer edge", [](CLayoutOptions& o) { o.SetHPosition(12); }, 7},
    };
    for (const Case& c : cases) {
        GroupOfLeaves g(kLayoutVertical, 5, 0, 0, {{10, 10}}, [&](int, CLayoutOptions& o) { c.set(o); });
        g.LayoutAtSize({50, 10});
        EXPECT_EQ(g.leaves[0]->GetPosition().x, c.x) << c.what;
    }
}

TEST(CGroupLayoutCell, InternalAlignmentMovesTheWholeContent)
{
    struct Case {
        EVAlign align;
        int firstY;
    };
    // The content is 20 high in a group of 50, so 30 are spare: none, half or all of it goes above
    // the first child.
    for (const Case c : {Case{kVAlignTop, 0}, Case{kVAlignCenter, 15}, Case{kVAlignBottom, 30}}) {
        GroupOfLeaves g(kLayoutVertical, 0, 0, 0, {{10, 10}, {10, 10}});
        g.group.SetInternalVAlign(c.align);
        g.LayoutAtSize({10, 50});
        EXPECT_EQ(g.Ys(), (std::vector<int>{c.firstY, c.firstY + 10})) << c.align;
    }
}

TEST(CGroupLayoutCell, AFractionalSpacingCarriesItsRemainderFromGapToGap)
{
    // Flexible spacing widens 2 to 2.5 over four gaps: 2 spare units at a fixed height of 60.
    GroupOfLeaves g(kLayoutVertical, 0, 0, 2, {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}});
    g.group.SetSpacingFlex(1.0);
    g.LayoutAtSize({10, 60});
    // Each gap rounds 2.5 plus what the last one left over: 3 leaves -0.5, so the next is 2. The
    // four gaps sum to exactly 10 and the last child ends at 60.
    EXPECT_EQ(g.Ys(), (std::vector<int>{0, 13, 25, 38, 50})); // gaps 3, 2, 3, 2
}

TEST(CGroupLayoutCell, FlexSharesTheSpareSpaceAmongChildrenAndSpacing)
{
    struct Case {
        const char* what;
        int width;
        double spacingFlex;
        std::vector<int> widths;
        std::vector<int> xs;
    };
    // At width 300, 300 - 2 * 95 - 10 = 100 are spare and are split 1 : 3. A spacing flex of 1
    // makes that 1 : 3 : 1, or 20, 60 and 20. At width 100 the spare space is -100, and the same
    // shares are taken away.
    const Case cases[] = {
        {"grow by 25 and 75", 300, 0.0, {120, 170}, {0, 130}},
        {"spacing takes a share: 20 and 60, gap 10 + 20", 300, 1.0, {115, 155}, {0, 145}},
        {"too small: shrink by 25 and 75", 100, 0.0, {70, 20}, {0, 80}},
    };
    for (const Case& c : cases) {
        GroupOfLeaves g(kLayoutHorizontal, 0, 0, 10, {{95, 10}, {95, 10}}, Flex({1, 3}));
        g.group.SetSpacingFlex(c.spacingFlex);
        g.LayoutAtSize({c.width, 10});
        EXPECT_EQ(g.Widths(), c.widths) << c.what;
        EXPECT_EQ(g.Xs(), c.xs) << c.what;
    }
}

TEST(CGroupLayoutCell, ARelativeSizeIsATruncatedFractionOfTheInnerBox)
{
    GroupOfLeaves g(kLayoutHorizontal, 5, 0, 0, {{10, 10}, {10, 10}}, [](int i, CLayoutOptions& o) {
        if (i == 0)
            o.SetRelativeWidth(0.5f);
        else
            o.SetRelativeHeight(0.333f);
    });
    g.LayoutAtSize({210, 31});
    // The margins come off first: (210 - 2 * 5) * 0.5 = 100. The height has no relative part and
    // stays 10.
    EXPECT_EQ(g.leaves[0]->GetSize(), C2DSize(100, 10));
    EXPECT_EQ(g.leaves[1]->GetSize(), C2DSize(10, 10)); // 31 * 0.333 = 10.3
}

TEST(CGroupLayoutCell, InAStackTheLargestFlexFillsTheInnerBox)
{
    GroupOfLeaves g(kLayoutStack, 0, 0, 0, {{20, 20}, {20, 20}}, Flex({1, 2}));
    g.LayoutAtSize({100, 100});
    // Children of a stack do not compete for space: the largest flex, 2, takes all 80 spare units,
    // and flex 1 takes 1 / 2 of them, so 20 + 40 = 60.
    EXPECT_EQ(g.leaves[0]->GetSize(), C2DSize(60, 60));
    EXPECT_EQ(g.leaves[1]->GetSize(), C2DSize(100, 100));
    EXPECT_EQ(g.leaves[0]->GetPosition(), C2DPoint(20, 20)); // centered
}

TEST(CGroupLayoutCell, FlipWalksTheChildrenInReverse)
{
    GroupOfLeaves g(kLayoutHorizontal, 0, 0, 1, {{10, 5}, {20, 5}, {30, 5}});
    g.group.SetFlip(true);
    g.group.LayoutAt({});
    // The last child comes first at 0, the middle one at 30 + 1 = 31 and the first at 31 + 20 + 1
    // = 52.
    EXPECT_EQ(g.Xs(), (std::vector<int>{52, 31, 0}));
}

TEST(CGroupLayoutCell, AHiddenChildIsPlacedAtZeroAndTakesNoSpaceOrGap)
{
    GroupOfLeaves g(kLayoutVertical, 3, 3, 4, {{10, 10}, {10, 10}, {10, 10}},
        [](int, CLayoutOptions& o) { o.SetHAlign(kHAlignLeft); });
    g.leaves[1]->SetDisplayed(false);
    g.group.LayoutAt({});
    // Two visible children and one gap: 10 + 4 + 10 + 2 * 3 = 30. The third child moves up to 14.
    EXPECT_EQ(g.group.GetSize(), C2DSize(16, 30));
    EXPECT_EQ(g.Ys(), (std::vector<int>{0, 0, 14}));
    // The origin is plain zero, without even the margin of 3.
    EXPECT_EQ(g.leaves[1]->GetOrigin(), C2DDoubleVector(0.0, 0.0));
}

TEST(CGroupLayoutCell, AGroupHiddenInTheTreePlacesItsChildrenAtZeroAndKeepsItsOwnPlace)
{
    GroupOfLeaves g(kLayoutVertical, 3, 3, 0, {{10, 10}});
    g.group.LayoutAt({7.0, 8.0});
    g.group.SetDisplayed(false);
    // While the group is hidden, the origin passed here must not replace the (7, 8) from the
    // layout before.
    g.group.Place({50.0, 60.0}, {1, 1});
    EXPECT_EQ(g.group.GetPosition(), C2DPoint(0, 0));
    EXPECT_EQ(g.leaves[0]->GetOrigin(), C2DDoubleVector(0.0, 0.0));
    g.group.SetDisplayed(true);
    g.group.Layout(); // at the origin it kept
    // The kept origin plus the margins: 7 + 3 and 8 + 3, not 50 + 3 and 60 + 3.
    EXPECT_EQ(g.leaves[0]->GetOrigin(), C2DDoubleVector(10.0, 11.0));
}

TEST(CGroupLayoutCell, AnEmptyGroupMeasuresItsMargins)
{
    struct Case {
        ELayoutType type;
        bool reflow;
        C2DSize natural;
    };
    // Without children a column counts only its vertical margins, 2 * 7, a row only its horizontal
    // ones, 2 * 5, and a stack none. With reflow both pairs count.
    const Case cases[] = {
        {kLayoutVertical, false, {0, 14}},
        {kLayoutHorizontal, false, {10, 0}},
        {kLayoutStack, false, {0, 0}},
        {kLayoutVertical, true, {10, 14}},
        {kLayoutHorizontal, true, {10, 14}},
    };
    for (const Case& c : cases) {
        CGroupLayoutCell group(0, 0, 5, 7, 3, c.type);
        group.SetReflow(c.reflow);
        group.UpdateSize();
        EXPECT_EQ(group.GetNaturalSize(), c.natural) << c.type << (c.reflow ? " reflow" : "");
    }
}

TEST(CGroupLayoutCell, ReflowWrapsChildrenIntoFurtherColumns)
{
    GroupOfLeaves g(kLayoutVertical, 5, 5, 0, {{20, 40}, {30, 40}, {25, 40}},
        [](int, CLayoutOptions& o) { o.SetHAlign(kHAlignLeft); });
    g.group.SetReflow(true);
    // -1 leaves the width without a limit, so the group can grow sideways as columns are added.
    g.group.SetMaxSize({-1, 110}); // inner height 100
    g.group.LayoutAt({});
    EXPECT_EQ(g.group.GetNaturalSize(), C2DSize(30 + 5 + 25 + 2 * 5, 80 + 2 * 5));
    // Two children fill 80 of the 100; a third would need 120 and starts a new column. That column
    // begins after the widest child, 30, and a gap equal to the horizontal margin, 5.
    EXPECT_EQ(g.Xs(), (std::vector<int>{0, 0, 35}));
    EXPECT_EQ(g.Ys(), (std::vector<int>{0, 40, 0}));
}

TEST(CGroupLayoutCell, ReflowWrapsChildrenIntoFurtherRows)
{
    GroupOfLeaves g(kLayoutHorizontal, 0, 2, 1, {{30, 10}, {30, 12}, {30, 10}},
        [](int, CLayoutOptions& o) { o.SetVAlign(kVAlignTop); });
    g.group.SetReflow(true);
    g.LayoutAtSize({70, 40});
    // Two children and a gap take 61 of 70; the third would need 92 and wraps.
    EXPECT_EQ(g.Xs(), (std::vector<int>{0, 31, 0}));
    EXPECT_EQ(g.Ys(), (std::vector<int>{0, 0, 14})); // row height 12, gap vMargin 2
}

TEST(CGroupLayoutCell, InsertionPointsPlaceNewChildrenAfterAGivenOneOrFirst)
{
    CGroupLayoutCell group(0, 0, 0, 0, 0, kLayoutHorizontal);
    // The widths are distinct powers of two, so each x position tells exactly which cells stand
    // before it: 35 is 32 + 1 + 2, or z, a and b.
    CTestLeafCell a({1, 1}), b({2, 1}), d({4, 1}), x({8, 1}), y({16, 1}), z({32, 1});
    for (CTestLeafCell* cell : {&a, &b, &d})
        group.AddCell(cell, CLayoutOptions(), 0);
    EXPECT_EQ(group.GetInsertAfter(), &d);
    // Only the first cell is placed relative to b. The insertion point then moves on to the cell
    // just added, so y follows x rather than landing between b and x.
    group.SetInsertAfter(&b);
    group.AddCell(&x, CLayoutOptions(), 0);
    group.AddCell(&y, CLayoutOptions(), 0);
    EXPECT_EQ(group.GetInsertAfter(), &y);
    // Null means the front of the group, not its end.
    group.SetInsertAfter(nullptr);
    EXPECT_EQ(group.GetInsertAfter(), nullptr);
    group.AddCell(&z, CLayoutOptions(), 0);
    group.LayoutAt({});
    // Z A B X Y D
    EXPECT_EQ(z.GetPosition().x, 0);
    EXPECT_EQ(a.GetPosition().x, 32);
    EXPECT_EQ(b.GetPosition().x, 33);
    EXPECT_EQ(x.GetPosition().x, 35);
    EXPECT_EQ(y.GetPosition().x, 43);
    EXPECT_EQ(d.GetPosition().x, 59);
    // A null cell is refused with a null result instead of options.
    EXPECT_EQ(group.AddCell(nullptr, CLayoutOptions(), 0), nullptr);
}

TEST(CGroupLayoutCell, ChangingAChildsOptionsRelayoutsTheGroup)
{
    CCountingGroup group(100, 10, 0, 0, 0, kLayoutHorizontal);
    group.SetAutoSize(false);
    auto* child = new CTestLeafCell({10, 10});
    // The returned options belong to the child inside the group; changing them later acts on the
    // layout directly.
    ILayoutOptions* options = group.AddCell(child, CLayoutOptions(), 1);
    group.EnableLayout(true, true);
    // Enabling the layout places the group once by itself, which must not count toward the change
    // below.
    group.placeCount = 0;
    options->SetFlex(1.0f);
    EXPECT_EQ(group.placeCount, 1);
    // The leaf's 10 plus all 90 spare units.
    EXPECT_EQ(child->GetSize().width, 100);
}

TEST(CGroupLayoutCell, EachChildHearsOneSizeChangePerPlacement)
{
    // The relative width and then the flex both resize the child.
    GroupOfLeaves g(kLayoutHorizontal, 0, 0, 0, {{10, 10}, {10, 10}}, [](int i, CLayoutOptions& o) {
        if (i == 0) {
            o.SetRelativeWidth(0.25f);
            o.SetFlex(1.0f);
        }
    });
    g.group.SetFixedSize({200, 10});
    g.group.SetAutoSize(false);
    // Measuring happens before the listener is attached, so that only changes made while placing
    // are counted.
    g.group.UpdateSize();
    CNotificationCounter sizes;
    g.leaves[0]->GetSizeChangedEvent().AddListener(&sizes);
    g.group.Place({}, {});
    // The relative width gives 200 * 0.25 = 50, then flex adds the spare 200 - 50 - 10 = 140. The
    // step at 50 must not be reported on its own.
    EXPECT_EQ(g.leaves[0]->GetSize().width, 190);
    EXPECT_EQ(sizes.count, 1);
    g.leaves[0]->GetSizeChangedEvent().RemoveListener(&sizes);
}

TEST(CGroupLayoutCell, AChildLetGoWithoutDeletionForgetsTheGroup)
{
    struct Case {
        const char* what;
        std::function<void(CGroupLayoutCell&, CTestLeafCell&)> letGo;
    };
    const Case cases[] = {
        {"RemoveCell", [](CGroupLayoutCell& g, CTestLeafCell& c) { g.RemoveCell(&c, true); }},
        {"Clear", [](CGroupLayoutCell& g, CTestLeafCell&) { g.Clear(); }},
    };
    for (const Case& c : cases) {
        // Declared outside the inner block so that it outlives the group. It lives on the stack,
        // so neither way of letting go may delete it.
        CTestLeafCell child({10, 10});
        {
            CGroupLayoutCell group(0, 0, 0, 0, 0, kLayoutHorizontal);
            group.AddCell(&child, CLayoutOptions(), 0);
            group.EnableLayout(true, true);
            c.letGo(group, child);
            EXPECT_FALSE(child.HasParent()) << c.what;
        }
        // The group is destroyed by now; a parent or options pointer left in the child would be
        // followed here.
        child.SetMinSize({20, 20}); // relayouts alone, reading no options of the old group
        EXPECT_EQ(child.GetSize(), C2DSize(20, 20)) << c.what;
    }
}

// Skins can scale sizes, margins, spacings and positions far beyond the int range; every sum
// of them is held at the range's ends instead of overflowing.
TEST(CGroupLayoutCell, SumsBeyondTheIntRangeAreHeldAtItsEnds)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const auto atTheEnd = [](int, CLayoutOptions& o) {
        o.SetHPosition(kMax);
        o.SetVPosition(kMax);
    };
    struct Case {
        const char* what;
        ELayoutType type;
        bool reflow;
        int margin;
        int spacing;
        std::vector<C2DSize> sizes;
        std::function<void(int, CLayoutOptions&)> options;
        C2DSize natural;
        std::vector<int> mainPositions;
    };
    // In the first case the second child would start at kMax + 32767 and is held at kMax; the
    // column mirrors this at kMin. An explicit position of kMax still loses the margin, giving
    // kMax - 32767. In the reflowed case no two children fit in a row, so both start at x 0.
    const Case cases[] = {
        {"a row of huge children, margins and spacing", kLayoutHorizontal, false, 32767, 32767,
            {{kMax, kMax}, {kMax, kMax}}, nullptr, {kMax, kMax}, {0, kMax}},
        {"a column of hugely negative children, margins and spacing", kLayoutVertical, false, -32767, -32767,
            {{kMin, kMin}, {kMin, kMin}}, nullptr, {0, kMin}, {0, kMin}},
        {"an explicit position at the end of the range", kLayoutHorizontal, false, 32767, 0, {{kMax, 10}},
            atTheEnd, {kMax, kMax}, {kMax - 32767}},
        {"a stack with an explicit position at the end of the range", kLayoutStack, false, 32767, 0,
            {{kMax, kMax}}, atTheEnd, {kMax, kMax}, {kMax - 32767}},
        {"reflowed rows of huge children", kLayoutHorizontal, true, 32767, 32767, {{kMax, kMax}, {kMax, kMax}},
            nullptr, {kMax, kMax}, {0, 0}},
    };
    for (const Case& c : cases) {
        GroupOfLeaves g(c.type, c.margin, c.margin, c.spacing, c.sizes, c.options);
        g.group.SetReflow(c.reflow);
        g.group.LayoutAt({});
        EXPECT_EQ(g.group.GetNaturalSize(), c.natural) << c.what;
        // Only the main axis is compared: y for a column, x for the other types.
        EXPECT_EQ(c.type == kLayoutVertical ? g.Ys() : g.Xs(), c.mainPositions) << c.what;
    }
}

TEST(CGroupLayoutCell, NestedHugeScalingsMeasureAtTheEndOfTheIntRange)
{
    CGroupLayoutCell outer(0, 0, 32767, 32767, 0, kLayoutHorizontal);
    outer.SetScaling(1e9);
    auto* inner = new CGroupLayoutCell(0, 0, 0, 0, 0, kLayoutHorizontal);
    inner->SetScaling(1e9);
    outer.AddCell(inner, CLayoutOptions(), 1);
    auto* first = new CTestLeafCell({32767, 32767});
    auto* second = new CTestLeafCell({32767, 32767});
    inner->AddCell(first, CLayoutOptions(), 1);
    inner->AddCell(second, CLayoutOptions(), 1);
    outer.LayoutAt({});
    constexpr int kMax = std::numeric_limits<int>::max();
    // A natural size is in the group's own units, so the inner scaling does not show here. The
    // outer group sees 65534 * 1e9, which is held at kMax, and its margins must not push that
    // over.
    EXPECT_EQ(inner->GetNaturalSize(), C2DSize(2 * 32767, 32767));
    EXPECT_EQ(outer.GetNaturalSize(), C2DSize(kMax, kMax));
    EXPECT_EQ(second->GetPosition().x, 32767);
}
