/*
 * Checks which rectangles a light widget's repaint request delivers to the adapter at the top of
 * its tree, and when listeners on the way hear of it. A request starts at a widget, is shifted and
 * clipped by its parents, loses what siblings above hide, and ends in the adapter's invalidated
 * list in root coordinates. Setting up a tree can add to that list too, so it is emptied before
 * the step under test. The table tests build a fresh tree for each row, so rows do not influence
 * one another.
 */
#include "LightWidgetFixtures.h"
#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// A root of 100 x 100 at the origin of an adapter on a window (what siblings hide is only cut
// away for a window that repaints) with a child of 40 x 40 at (10, 10).
struct CInvalidationTree {
    // The list is emptied last, so a test starts without rectangles left over from the set-up
    // itself.
    CInvalidationTree()
    {
        root->SetAdapter(&adapter, &manager);
        root->AddChild(child.get(), false, nullptr);
        adapter.invalidated.clear();
    }
    ~CInvalidationTree()
    {
        // The child is borrowed and, being declared after the root, is destroyed before it, so the
        // root has to let go of it here. The adapter and the manager are declared before the root
        // and still exist when it detaches from them.
        root->RemoveAllChildren();
        root->SetAdapter(nullptr, nullptr);
    }

    CTestHost host;
    // A reference into host, which therefore has to stay declared before it.
    CTestAdapter& adapter = host.adapter;
    CTestInputManager manager;
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> root = MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> child =
        MakeWidget(new CCountingDrawer(C2DSize(40, 40)), C2DPoint(10, 10));
};

// The tree is a separate struct so that a table test can also build one per row as a local; the
// fixture's own tree then stays idle.
class LightWidgetInvalidation : public ::testing::Test, public CInvalidationTree {};

TEST_F(LightWidgetInvalidation, TravelsUpClippedToEachParent)
{
    auto grandchild = MakeWidget(new CCountingDrawer(C2DSize(20, 20)), C2DPoint(30, 30));
    child->AddChild(grandchild.get(), false, nullptr);
    adapter.invalidated.clear();
    grandchild->Invalidate();
    ASSERT_EQ(adapter.invalidated.size(), 1u);
    // In the child the widget spans 30 to 50 on both axes and is cut at 40, which leaves (30, 30,
    // 10, 10); the child's place at (10, 10) shifts this to (40, 40, 10, 10).
    EXPECT_EQ(adapter.invalidated[0], C2DRectangle(40, 40, 10, 10)) << "cut to the child's 40 x 40";
    // The grandchild is a local and dies before the fixture's child, which only borrows it.
    child->RemoveChild(grandchild.get());
}

// What never reaches the adapter, while the widget's own listeners still hear a non-empty
// invalidation.
TEST_F(LightWidgetInvalidation, NothingReachesTheAdapterFromHiddenCoveredOrEmptyAreas)
{
    // Rectangles are in the child's coordinates. Under the sibling, (0, 0, 20, 20) becomes (10,
    // 10, 20, 20) in the root, inside the sibling's (5, 5, 30, 30). In the last row the child sits
    // at (95, 95), so its rectangle begins at 105, past the root's edge at 100. The empty
    // rectangle is the one case where even the widget's own event stays silent.
    struct {
        const char* what;
        std::function<void(CInvalidationTree&)> arrange;
        C2DRectangle rectangle;
        int notifications;
    } cases[] = {
        {"an empty rectangle", [](CInvalidationTree&) {}, C2DRectangle(5, 5, 0, 10), 0},
        {"a hidden widget", [](CInvalidationTree& t) { t.child->Show(false); }, C2DRectangle(0, 0, 10, 10), 1},
        {"under a shown opaque sibling above",
         [](CInvalidationTree& t) {
             t.root->AddChild(MakeWidget(new CCountingDrawer(C2DSize(30, 30)), C2DPoint(5, 5)).release(), true, nullptr);
         },
         C2DRectangle(0, 0, 20, 20), 1},
        {"outside its parent", [](CInvalidationTree& t) { t.child->SetPosition(C2DPoint(95, 95)); },
         C2DRectangle(10, 10, 10, 10), 1},
    };
    for (auto& c : cases) {
        CInvalidationTree tree;
        c.arrange(tree);
        // Hiding or moving the child repaints by itself, and those rectangles must not be mistaken
        // for the result of the call below.
        tree.adapter.invalidated.clear();
        CNotificationCounter notified;
        tree.child->GetInvalidateEvent()->AddListener(&notified);
        tree.child->Invalidate(c.rectangle);
        EXPECT_TRUE(tree.adapter.invalidated.empty()) << c.what;
        EXPECT_EQ(notified.count, c.notifications) << c.what;
        tree.child->GetInvalidateEvent()->RemoveListener(&notified);
    }
}

// Only what a sibling above surely hides is cut away: its own opaque area, or its opaque
// children inside it when it is transparent through its graphics alone; a faded sibling hides
// nothing.
TEST_F(LightWidgetInvalidation, SiblingsAboveCutAwayOnlyWhatTheyHide)
{
    // The sibling lies at (10, 10), like the child. In the first row its opaque child hides (10,
    // 10, 40, 20), so the lower half from y = 30 remains. In the last row the sibling is 20 high
    // and clips its 40 high child to that, so the same half remains; without the clipping nothing
    // would be left.
    struct {
        const char* what;
        float siblingOpacity;
        C2DSize sibling;
        C2DRectangle grandchild;
        C2DRectangle reached;
    } cases[] = {
        {"an opaque child of a transparent sibling", 1.0f, C2DSize(40, 40), C2DRectangle(0, 0, 40, 20),
         C2DRectangle(10, 30, 40, 20)},
        {"a faded sibling", 0.5f, C2DSize(40, 40), C2DRectangle(0, 0, 40, 20), C2DRectangle(10, 10, 40, 40)},
        {"a child sticking out of its sibling, which clips it", 1.0f, C2DSize(40, 20), C2DRectangle(0, 0, 40, 40),
         C2DRectangle(10, 30, 40, 20)},
    };
    for (auto& c : cases) {
        CInvalidationTree tree;
        // The second argument makes the sibling's graphics transparent, so that what it hides
        // comes from its child alone.
        auto* sibling = MakeWidget(new CCountingDrawer(c.sibling, true), C2DPoint(10, 10)).release();
        sibling->AddChild(MakeWidget(new CCountingDrawer(C2DSize(c.grandchild.width, c.grandchild.height)),
                                     C2DPoint(c.grandchild.x, c.grandchild.y))
                              .release(),
                          true, nullptr);
        sibling->SetOpacity(c.siblingOpacity);
        tree.root->AddChild(sibling, true, nullptr);
        tree.adapter.invalidated.clear();
        tree.child->Invalidate();
        // A wrong count ends the test here, because the next check reads element 0.
        ASSERT_EQ(tree.adapter.invalidated.size(), 1u) << c.what;
        EXPECT_EQ(tree.adapter.invalidated[0], c.reached) << c.what;
    }
}

// An opaque sibling above, wherever it lies, cuts away exactly the side it covers: one that
// only touches an edge cuts nothing, one that covers everything leaves nothing to repaint.
TEST_F(LightWidgetInvalidation, AnOpaqueSiblingAboveCutsAwayExactlyWhatItCovers)
{
    // The child covers 10 to 50 on both axes. A sibling from x = 30 leaves 10 to 30, a width of
    // 20; one from -5 with a width of 25 ends at 20 and leaves 20 to 50, a width of 30. Each
    // partial cover spans the child's full height or width, so the rest is a single rectangle.
    struct {
        const char* what;
        C2DRectangle sibling;
        C2DRectangle reached; // empty: nothing reaches the adapter
        bool shown;
    } cases[] = {
        {"touching the right edge", C2DRectangle(50, 10, 20, 40), C2DRectangle(10, 10, 40, 40), true},
        {"touching the bottom edge", C2DRectangle(10, 50, 40, 10), C2DRectangle(10, 10, 40, 40), true},
        {"over the right part", C2DRectangle(30, 0, 40, 60), C2DRectangle(10, 10, 20, 40), true},
        {"over the left part, from above the parent", C2DRectangle(-5, -5, 25, 70), C2DRectangle(20, 10, 30, 40), true},
        {"over the bottom part", C2DRectangle(0, 30, 60, 30), C2DRectangle(10, 10, 40, 20), true},
        {"over the top part", C2DRectangle(0, 0, 60, 20), C2DRectangle(10, 20, 40, 30), true},
        {"over all of it", C2DRectangle(0, 0, 60, 60), C2DRectangle(), true},
        {"over all of it, hidden", C2DRectangle(0, 0, 60, 60), C2DRectangle(10, 10, 40, 40), false},
    };
    for (auto& c : cases) {
        CInvalidationTree tree;
        auto* sibling = MakeWidget(new CCountingDrawer(C2DSize(c.sibling.width, c.sibling.height)),
                                   C2DPoint(c.sibling.x, c.sibling.y))
                            .release();
        sibling->Show(c.shown);
        tree.root->AddChild(sibling, true, nullptr);
        tree.adapter.invalidated.clear();
        tree.child->Invalidate();
        // Comparing whole lists checks the number of rectangles together with their place; a width
        // of 0 in the table stands for an empty list.
        const std::vector<C2DRectangle> expected =
            c.reached.width > 0 ? std::vector<C2DRectangle>{c.reached} : std::vector<C2DRectangle>{};
        EXPECT_EQ(tree.adapter.invalidated, expected) << c.what;
    }
}

// A tree not yet on a window (a skin built before its editor opens) or on no adapter at all:
// what an opaque sibling above hides reaches neither the adapter nor the root's listeners,
// which keep what a buffered root holds.
TEST(LightWidgetInvalidationWithoutWindow, ACoveredWidgetSendsNothingUp)
{
    CTestAdapter windowless;
    CTestInputManager manager;
    // The cast gives both elements the same type, without which the loop could not deduce the type
    // of the braced list.
    for (CTestAdapter* adapter : {&windowless, static_cast<CTestAdapter*>(nullptr)}) {
        auto root = MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
        if (adapter != nullptr)
            root->SetAdapter(adapter, &manager);
        auto covered = MakeWidget(new CCountingDrawer(C2DSize(40, 40)), C2DPoint(10, 10));
        // Spans 0 to 60 on both axes and so hides the covered widget, which spans 10 to 50.
        auto cover = MakeWidget(new CCountingDrawer(C2DSize(60, 60)), C2DPoint(0, 0));
        root->AddChild(covered.get(), false, nullptr);
        root->AddChild(cover.get(), false, nullptr);
        windowless.invalidated.clear();
        CNotificationCounter rootHeard;
        root->GetInvalidateEvent()->AddListener(&rootHeard);
        const char* what = adapter != nullptr ? "windowless adapter" : "no adapter";
        covered->Invalidate();
        EXPECT_EQ(rootHeard.count, 0) << what;
        EXPECT_TRUE(windowless.invalidated.empty()) << what;
        // The counterpart to the zero above: the same listener does hear a widget that nothing
        // hides, so the silence came from the cover.
        cover->Invalidate();
        EXPECT_EQ(rootHeard.count, 1) << what << ": the cover itself";
        root->GetInvalidateEvent()->RemoveListener(&rootHeard);
        // Both children are borrowed locals declared after the root, so they are destroyed before
        // it.
        root->RemoveAllChildren();
        root->SetAdapter(nullptr, nullptr);
    }
}

TEST_F(LightWidgetInvalidation, PlaceVisibilityAndOpacityRepaintWithoutTellingTheWidget)
{
    CNotificationCounter notified;
    child->GetInvalidateEvent()->AddListener(&notified);
    child->Move(Core::C2DVector(5, 0));
    // A move sends the old place first and the new one second, as two rectangles and not as their
    // union.
    EXPECT_EQ(adapter.invalidated,
              (std::vector<C2DRectangle>{C2DRectangle(10, 10, 40, 40), C2DRectangle(15, 10, 40, 40)}));
    child->Show(false);
    child->SetOpacity(0.5f);
    child->Show(true);
    // Two rectangles from the move, one from hiding and one from showing make 4; the opacity set
    // in between adds none.
    EXPECT_EQ(adapter.invalidated.size(), 4u) << "hiding repaints, fading a hidden widget does not, showing does";
    EXPECT_EQ(notified.count, 0);
    child->SetBlendMode(Graphics::kDrawOpAdd);
    EXPECT_EQ(notified.count, 1) << "a blend mode changes what the widget's own buffer holds";
    child->GetInvalidateEvent()->RemoveListener(&notified);
}

TEST_F(LightWidgetInvalidation, AGraphicsResizeRepaintsTheOldAndTheNewArea)
{
    CNotificationCounter resized;
    child->GetSizeChangedEvent().AddListener(&resized);
    child->SetSize(C2DSize(20, 60));
    // The new size is narrower but taller, so neither rectangle contains the other: the old one
    // clears the right part and the new one draws the added 20 rows below.
    EXPECT_EQ(adapter.invalidated,
              (std::vector<C2DRectangle>{C2DRectangle(10, 10, 40, 40), C2DRectangle(10, 10, 20, 60)}));
    EXPECT_EQ(child->GetSize(), C2DSize(20, 60));
    EXPECT_EQ(resized.count, 1);
    child->GetSizeChangedEvent().RemoveListener(&resized);
}

} // namespace
} // namespace Zorvik::GUI::Tests
