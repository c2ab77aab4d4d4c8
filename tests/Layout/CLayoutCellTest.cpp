/*
 * Checks what a single cell does by itself and within a small tree: limits on its size, change
 * notifications, scaling, and which ancestors a change lays out again. Cells without a parent are
 * driven directly through SetSize, LayoutAt and Place. The LayoutTree fixture adds a fixed root, a
 * middle group of natural size and two leaves, and counts placements to show how far a relayout
 * climbs. Those counts mean something only after EnableAndReset, since enabling layout places
 * cells too.
 */
#include "TestLayoutCells.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Zorvik::Layout;
using Zorvik::Core::C2DDoubleVector;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

TEST(CLayoutCell, ANewCellIsEmptyUnscaledDisplayedUnlimitedAndNotLaidOut)
{
    CTestLeafCell cell;
    EXPECT_EQ(cell.GetSize(), C2DSize(0, 0));
    EXPECT_EQ(cell.GetPosition(), C2DPoint(0, 0));
    EXPECT_EQ(cell.GetScaling(), 1.0);
    EXPECT_TRUE(cell.IsDisplayed());
    EXPECT_FALSE(cell.IsLayoutEnabled());
    // -1 in a dimension means no limit there, which differs from a limit of 0.
    EXPECT_EQ(cell.GetMinSize(), C2DSize(-1, -1));
    EXPECT_EQ(cell.GetMaxSize(), C2DSize(-1, -1));
    EXPECT_FALSE(cell.HasParent());
}

TEST(CLayoutCell, SetSizeKeepsExplicitDimensionsAndAppliesTheMinimumAfterTheMaximum)
{
    struct Case {
        const char* what;
        std::function<void(CTestLeafCell&)> prepare;
        C2DSize requested;
        C2DSize expected;
    };
    // An explicit dimension replaces the requested one first, then the maximum applies, then the
    // minimum: 300 is cut to 200 and raised to 250. With SetExplicitWidth only the width counts,
    // so the 0 beside it does not touch the height.
    const Case cases[] = {
        {"no limits", [](CTestLeafCell&) {}, {300, 50}, {300, 50}},
        {"minimum wins over a smaller maximum",
            [](CTestLeafCell& c) {
                c.SetMaxSize({200, -1});
                c.SetMinSize({250, -1});
            },
            {300, 50}, {250, 50}},
        {"maximum height", [](CTestLeafCell& c) { c.SetMaxSize({-1, 20}); }, {300, 50}, {300, 20}},
        {"explicit width", [](CTestLeafCell& c) { c.SetExplicitWidth({120, 0}); }, {300, 40}, {120, 40}},
        {"explicit size, then the maximum",
            [](CTestLeafCell& c) {
                c.SetMaxSize({50, 50});
                c.SetExplicitSize({80, 90});
            },
            {10, 10}, {50, 50}},
    };
    for (const Case& c : cases) {
        CTestLeafCell cell;
        c.prepare(cell);
        cell.SetSize(c.requested);
        EXPECT_EQ(cell.GetSize(), c.expected) << c.what;
    }

    // The limits act in SetSize, which is not called here, so an explicit size beyond the maximum
    // stands until then.
    CTestLeafCell cell;
    cell.SetMaxSize({50, 50});
    cell.SetExplicitSize({80, 90}); // stored as given
    EXPECT_EQ(cell.GetSize(), C2DSize(80, 90));
}

TEST(CLayoutCell, SetSizeOfTheCurrentSizeNeitherNotifiesNorDirties)
{
    CTestLeafCell cell({40, 30});
    // Leaves the cell clean, which the UpdateSize check below depends on.
    cell.LayoutAt({});
    CNotificationCounter counter;
    cell.GetSizeChangedEvent().AddListener(&counter);
    cell.SetSize({40, 30});
    EXPECT_EQ(counter.count, 0);
    // The natural size now differs from the current one. Had the equal SetSize marked the cell
    // dirty, UpdateSize would shrink it to 1 x 1.
    cell.SetNatural({1, 1});
    cell.UpdateSize(); // clean: keeps the size
    EXPECT_EQ(cell.GetSize(), C2DSize(40, 30));
    cell.SetSize({41, 30});
    EXPECT_EQ(counter.count, 1);
    cell.GetSizeChangedEvent().RemoveListener(&counter);
}

TEST(CLayoutCell, FrozenNotificationsReportOnlyTheNetChangeSizeFirst)
{
    std::string log;
    CLogListener onSize(log, 'S'), onPosition(log, 'P');
    CTestLeafCell cell({10, 10});
    cell.LayoutAt({});
    cell.GetSizeChangedEvent().AddListener(&onSize);
    cell.GetPositionChangedEvent().AddListener(&onPosition);

    // The call returns the previous state: true here, and false when notifications are switched on
    // again.
    EXPECT_TRUE(cell.EnableNotifications(false));
    cell.SetSize({20, 20});
    cell.SetSize({30, 30});
    // Back at the size the freeze began with, so nothing is reported despite three changes.
    cell.SetSize({10, 10});
    EXPECT_FALSE(cell.EnableNotifications(true));
    EXPECT_EQ(log, "");

    cell.EnableNotifications(false);
    cell.Place({}, {3, 4});
    cell.SetSize({20, 20});
    cell.SetSize({25, 20});
    cell.EnableNotifications(true);
    // The position changed first, yet the size is reported first, and the two size changes become
    // one.
    EXPECT_EQ(log, "SP");
}

TEST(CLayoutCell, AbsoluteScalingMultipliesTheAncestorsScalings)
{
    CGroupLayoutCell parent(0, 0, 0, 0, 0, kLayoutVertical);
    auto* child = new CTestLeafCell;
    parent.AddCell(child, CLayoutOptions(), 1);
    parent.SetScaling(1.5);
    child->SetScaling(2.0);
    // 2.0 * 1.5; the parent has no ancestor, so its own scaling is its absolute one.
    EXPECT_DOUBLE_EQ(child->GetAbsoluteScaling(), 3.0);
    EXPECT_DOUBLE_EQ(parent.GetAbsoluteScaling(), 1.5);
}

// root (fixed size) > middle (natural size) > leaf
struct LayoutTree : ::testing::Test {
    // The root is a member and owns the cells below it through SetUp, so the raw pointers need no
    // deletion in the tests.
    CCountingGroup root{200, 100, 0, 0, 0, kLayoutVertical};
    CCountingGroup* middle = new CCountingGroup(0, 0, 2, 2, 0, kLayoutVertical);
    CTestLeafCell* leaf = new CTestLeafCell({20, 10});
    CTestLeafCell* sibling = new CTestLeafCell({20, 10});

    void SetUp() override
    {
        // Keeps the root at 200 x 100 whatever the middle group needs, which makes it the place
        // where a climbing relayout stops.
        root.SetAutoSize(false);
        root.AddCell(middle, CLayoutOptions(), 1);
        middle->AddCell(leaf, CLayoutOptions(), 1);
        middle->AddCell(sibling, CLayoutOptions(), 1);
    }

    void EnableAndReset()
    {
        root.EnableLayout(true, true);
        root.placeCount = middle->placeCount = 0;
        leaf->placeCount = sibling->placeCount = 0;
    }
};

TEST_F(LayoutTree, NothingIsLaidOutUntilLayoutIsEnabledThenTheTreeIsLaidOutOnce)
{
    // Until layout is enabled, changes are only recorded, and several of them cost a single pass
    // later.
    leaf->SetMinSize({30, 10});
    middle->SetSpacing(4);
    EXPECT_EQ(root.placeCount + middle->placeCount + leaf->placeCount, 0);
    EXPECT_TRUE(leaf->IsLayoutEnabled() == false);

    root.EnableLayout(true, true);
    EXPECT_EQ(root.placeCount, 1);
    EXPECT_EQ(middle->placeCount, 1);
    EXPECT_EQ(leaf->placeCount, 1);
    EXPECT_TRUE(leaf->IsLayoutEnabled());
    // The width is the wider leaf plus margins, 30 + 2 * 2 = 34; the height is 10 + 4 + 10 + 2 * 2
    // = 28.
    EXPECT_EQ(middle->GetSize(), C2DSize(34, 28));
}

TEST_F(LayoutTree, ARelayoutClimbsToTheNearestAncestorWhoseSizeHolds)
{
    EnableAndReset();
    leaf->SetExplicitSize({30, 15}); // middle grows, root is fixed
    EXPECT_EQ(root.placeCount, 1);
    EXPECT_EQ(middle->placeCount, 1);
    // 15 + 10 + 2 * 2 = 29, up from 24. Since the middle group's size changed, its parent had to
    // place it again.
    EXPECT_EQ(middle->GetSize(), C2DSize(34, 29));

    middle->SetFixedSize({50, 50});
    middle->SetAutoSize(false);
    // Fixing the size may itself lay out the tree, so the counts are cleared again before the
    // change that is measured.
    EnableAndReset();
    leaf->SetExplicitSize({31, 15}); // middle's size holds now
    EXPECT_EQ(root.placeCount, 0);
    EXPECT_EQ(middle->placeCount, 1);
}

TEST_F(LayoutTree, ShowingOrHidingAChildRelayoutsItsParentButResizingAHiddenOneDoesNot)
{
    EnableAndReset();
    leaf->SetDisplayed(false);
    EXPECT_EQ(middle->placeCount, 1);
    EXPECT_EQ(sibling->GetPosition().y, 0); // the hidden leaf takes no space

    middle->placeCount = 0;
    // The larger size is taken in while the leaf is hidden, but it moves no one, so the parent is
    // left alone.
    leaf->SetMinSize({60, 60});
    EXPECT_EQ(middle->placeCount, 0);

    leaf->SetDisplayed(true);
    EXPECT_EQ(middle->placeCount, 1);
    // Showing the leaf brings its new height of 60 into the column; with no spacing the sibling
    // starts right below it.
    EXPECT_EQ(sibling->GetPosition().y, 60);
}

TEST_F(LayoutTree, ACellOfRelativeWidthAndNoFlexKeepsTheWidthItsParentGaveIt)
{
    CLayoutOptions relative;
    relative.SetRelativeWidth(0.5f);
    auto* half = new CTestLeafCell({10, 10});
    root.AddCell(half, relative, 1);
    EnableAndReset();
    // Half of the root's width of 200, in place of the leaf's own 10.
    EXPECT_EQ(half->GetSize(), C2DSize(100, 10));

    // Only the height may change. The width was derived from the parent, and a relayout of the
    // cell alone must not fall back to its natural width.
    half->SetMinSize({0, 12}); // its own relayout: natural width 10, but the width holds
    EXPECT_EQ(half->GetSize(), C2DSize(100, 12));
}

TEST_F(LayoutTree, EnablingLayoutPlacesACellWhoseOffsetChangedMeanwhile)
{
    EnableAndReset();
    const double before = leaf->GetOrigin().x;
    // The offset is then changed with layout off, so it is stored without moving anything.
    root.EnableLayout(false, false);
    middle->SetOffset({5, 0});
    EXPECT_EQ(middle->placeCount, 0);
    // Enabling just the middle group has to notice the pending offset and place that subtree,
    // although no size changed.
    middle->EnableLayout(true, true);
    EXPECT_EQ(middle->placeCount, 1);
    EXPECT_DOUBLE_EQ(leaf->GetOrigin().x, before + 5.0);
}

TEST(CLayoutCell, RemoveFromParentDetachesWithoutDeleting)
{
    CGroupLayoutCell parent(0, 0, 0, 0, 0, kLayoutVertical);
    CTestLeafCell child({5, 5});
    // Added with 0, so the parent never owns this stack cell.
    parent.AddCell(&child, CLayoutOptions(), 0);
    EXPECT_TRUE(child.HasParent());
    child.RemoveFromParent();
    EXPECT_FALSE(child.HasParent());
    parent.LayoutAt({});
    // The parent measures as empty, with no margins; 5 x 5 would mean it still counted the child.
    EXPECT_EQ(parent.GetSize(), C2DSize(0, 0));
}
