/*
 * Exercises the tree of light widgets: the order and ownership of children, and what follows when
 * a widget enters, leaves or changes its tree. The root connects the widgets to an adapter, which
 * gives them a place on the screen, and to an input manager, which keeps focus, capture and the
 * counts of drag-and-drop registrations. Tests change the tree through parents and children and
 * then read the manager, the adapter or the child order. Most widgets are borrowed locals, so a
 * test has to take them out of the tree before they are destroyed.
 */
#include "LightWidgetFixtures.h"
#include "NotificationCounter.h"
#include "TestWidget.h"

#include <gtest/gtest.h>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// Lists the children from the bottom to the top, so the last entry is the front one. The iterator
// belongs to the caller, which is why it goes into a unique_ptr.
std::vector<ILightWidget*> ChildrenOf(ILightWidget& widget)
{
    std::vector<ILightWidget*> children;
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> it(widget.CreateChildrenIterator());
    for (it->MoveToBegin(); !it->IsAtEnd(); it->MoveNext())
        children.push_back(it->GetItem());
    return children;
}

// A root of 100 x 100 in an adapter.
class LightWidgetTree : public ::testing::Test {
protected:
    LightWidgetTree() { root->SetAdapter(&adapter, &manager); }
    // Detaches the adapter but removes no children. A test that leaves a borrowed local in the
    // root would have the root reach a destroyed widget, since a test's locals die before its
    // fixture.
    ~LightWidgetTree() override { root->SetAdapter(nullptr, nullptr); }

    CTestHost host;
    CTestAdapter& adapter = host.adapter;
    CTestInputManager manager;
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> root =
        MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
};

TEST_F(LightWidgetTree, AddingAChildAgainOnlyChangesItsOwnedFlag)
{
    // Released from its pointer because the root is to become its owner later in the test.
    auto* a = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor(1, 2, 3)).release();
    auto b = MakeColorWidget(C2DRectangle(10, 0, 10, 10), Graphics::CRGBColor(1, 2, 3));
    root->AddChild(a, false, nullptr);
    root->AddChild(b.get(), false, nullptr);
    adapter.invalidated.clear();

    // For a new child a null sibling means the top, but a is already there and keeps its place
    // below b.
    root->AddChild(a, true, nullptr);
    EXPECT_EQ(ChildrenOf(*root), (std::vector<ILightWidget*>{a, b.get()})) << "same place";
    EXPECT_TRUE(adapter.invalidated.empty());
    // The return value tells who has to delete: true means the child was owned and is now the
    // caller's, which is why a is deleted below. False covers two cases, a borrowed child and a
    // widget that is no child at all.
    EXPECT_TRUE(root->RemoveChild(a)) << "owned now: ownership passes back to the caller";
    EXPECT_EQ(a->GetParent(), nullptr);
    delete a;
    EXPECT_FALSE(root->RemoveChild(b.get())) << "borrowed";
    EXPECT_FALSE(root->RemoveChild(b.get())) << "no longer a child";
}

TEST_F(LightWidgetTree, SiblingsPlaceNewChildrenDirectlyAbove)
{
    auto a = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    auto b = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    auto c = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    auto stranger = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    root->AddChild(a.get(), false, nullptr);
    // The stranger is not a child of the root, so it gives no place and b goes on top, as with
    // null: a, b. Then c is placed directly above a, which makes a, c, b.
    root->AddChild(b.get(), false, stranger.get());
    root->AddChild(c.get(), false, a.get());
    EXPECT_EQ(ChildrenOf(*root), (std::vector<ILightWidget*>{a.get(), c.get(), b.get()}));
    root->RemoveAllChildren();
}

TEST_F(LightWidgetTree, BringingToFrontKeepsOwnershipFocusAndCapture)
{
    auto* a = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor()).release();
    auto b = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    root->AddChild(a, true, nullptr);
    root->AddChild(b.get(), false, nullptr);
    a->SetFocus(true);
    manager.SetCapture(a);

    // This cannot be done by removing and adding again: a widget that leaves the tree loses focus
    // and capture, as the next test shows, and the ownership would have to be handed over twice.
    a->BringToFront();
    EXPECT_EQ(ChildrenOf(*root), (std::vector<ILightWidget*>{b.get(), a}));
    EXPECT_TRUE(a->HasFocus());
    EXPECT_TRUE(manager.HasCapture(a)) << "a widget coming to the front on a press keeps that press";
    root->RemoveChild(b.get());
    // True proves that the root still owned the widget after the reordering; from here the test
    // has to delete it.
    EXPECT_TRUE(root->RemoveChild(a)) << "still owned";
    delete a;
}

TEST_F(LightWidgetTree, ALeavingWidgetIsForgottenWithItsWholeSubtree)
{
    auto parent = MakeColorWidget(C2DRectangle(0, 0, 50, 50), Graphics::CRGBColor());
    auto child = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    parent->AddChild(child.get(), false, nullptr);
    root->AddChild(parent.get(), false, nullptr);
    // Focus and capture go to the child while its parent is the one removed, so the manager has to
    // be told of the whole subtree and not just of the widget taken out.
    child->SetFocus(true);
    manager.SetCapture(child.get());

    root->RemoveChild(parent.get());
    EXPECT_EQ(manager.GetFocus(), nullptr);
    EXPECT_EQ(manager.GetCapture(), nullptr);
    EXPECT_EQ(parent->GetDragDropManager(), nullptr);
    // Borrowed and declared after its parent, the child is destroyed first and has to be taken out
    // before that.
    parent->RemoveChild(child.get());
}

// A borrowed child dropped by RemoveAllChildren no longer points at the parent, which may be
// gone when the child is placed elsewhere.
TEST_F(LightWidgetTree, RemovingAllChildrenDetachesTheBorrowedOnes)
{
    auto borrowed = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    // Lives outside the inner block, as the borrowed child does, so that both outlast the parent.
    auto other = MakeWidget(new CCountingDrawer(C2DSize(20, 20)));
    {
        auto parent = MakeColorWidget(C2DRectangle(0, 0, 50, 50), Graphics::CRGBColor());
        parent->AddChild(borrowed.get(), false, nullptr);
        // An owned child beside the borrowed one, so that a single call has to deal with both
        // kinds.
        parent->AddChild(MakeColorWidget(C2DRectangle(0, 0, 5, 5), Graphics::CRGBColor()).release(), true, nullptr);
        root->AddChild(parent.get(), false, nullptr);
        borrowed->SetFocus(true);
        parent->RemoveAllChildren();
        EXPECT_EQ(borrowed->GetParent(), nullptr);
        EXPECT_EQ(manager.GetFocus(), nullptr);
        root->RemoveChild(parent.get());
    }
    // The former parent is destroyed by now. A pointer to it left in the child would be followed
    // here, when the child changes from one parent to the next.
    borrowed->SetParent(other.get(), false, nullptr);
    EXPECT_EQ(ChildrenOf(*other), std::vector<ILightWidget*>{borrowed.get()});
    other->RemoveChild(borrowed.get());
}

// Reparenting moves the registrations of the whole subtree: the old manager stops counting
// every one of them, the new one counts each once, and moving inside one tree changes nothing.
TEST_F(LightWidgetTree, DragAndDropRegistrationsFollowTheWholeSubtree)
{
    CDragDropSourceBase source;
    CTestDropTarget target({"text", "file"});
    auto parent = MakeColorWidget(C2DRectangle(0, 0, 50, 50), Graphics::CRGBColor());
    auto child = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    auto otherParent = MakeColorWidget(C2DRectangle(50, 0, 50, 50), Graphics::CRGBColor());
    parent->AddChild(child.get(), false, nullptr);
    // Registered while the subtree is still detached, so no manager can count anything yet; the
    // counts of 1 below arise when the parent joins the root.
    child->AddDragDropSource(&source);
    child->AddDragDropTarget(&target);
    root->AddChild(parent.get(), false, nullptr);
    root->AddChild(otherParent.get(), false, nullptr);
    EXPECT_EQ(manager.dragSources, 1);
    EXPECT_EQ(manager.dropTypes["text"], 1);

    // Leaving one parent and joining another must balance out: 1 stays 1, neither 0 from a lost
    // registration nor 2 from a double one.
    child->SetParent(otherParent.get(), false, nullptr);
    EXPECT_EQ(manager.dragSources, 1) << "moved inside one tree";
    EXPECT_EQ(manager.dropTypes["file"], 1);

    CTestAdapter secondAdapter;
    CTestInputManager second;
    auto secondRoot = MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
    secondRoot->SetAdapter(&secondAdapter, &second);
    // The widget moved here has no registrations of its own; those of its child have to travel
    // with it from one manager to the other.
    otherParent->SetParent(secondRoot.get(), false, nullptr);
    EXPECT_EQ(manager.dragSources, 0);
    EXPECT_EQ(manager.dropTypes["text"], 0);
    EXPECT_EQ(second.dragSources, 1);
    EXPECT_EQ(second.dropTypes["text"], 1);

    child->RemoveDragDropTarget(&target);
    child->RemoveDragDropSource(&source);
    // Removing the source once more must not count down again, so the total stays 0 and does not
    // become -1.
    child->RemoveDragDropSource(&source);
    EXPECT_EQ(second.dragSources, 0);
    EXPECT_EQ(second.dropTypes["file"], 0);
    // The first parent needs no call, since its only child has moved on.
    otherParent->RemoveAllChildren();
    secondRoot->RemoveAllChildren();
    root->RemoveAllChildren();
}

// A light widget and a native one answer whether their drag-source registry changed: a source
// may be registered twice and leaves with its second removal, and the tree's manager hears only
// of the first source coming and the last one going.
TEST_F(LightWidgetTree, DragSourceRegistrationsAnswerWhetherTheRegistryChanged)
{
    struct CStep {
        const char* what;
        bool add;
        bool withSource;
        bool changed;
        int enabledSources;
    };
    // The steps build on one another. The source is registered 1, 2, 1 and 0 times over the first
    // four, while the manager's count goes 1, 1, 1, 0: it changes on the first and the fourth
    // alone. The other steps change nothing and answer false, including those given null.
    const CStep steps[] = {
        {"add", true, true, true, 1},
        {"add again", true, true, true, 1},
        {"remove", false, true, true, 1},
        {"remove again", false, true, true, 0},
        {"remove what is no longer there", false, true, false, 0},
        {"add nothing", true, false, false, 0},
        {"remove nothing", false, false, false, 0},
    };
    CDragDropSourceBase source;
    auto light = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    root->AddChild(light.get(), false, nullptr);
    CTestWidget native;
    // Both widgets go through the same steps by way of their common base. The first run ends with
    // an empty registry, and the native widget is not in this manager's tree, so the count is
    // checked for the light one alone.
    for (IWidgetBase* widget : {static_cast<IWidgetBase*>(light.get()), static_cast<IWidgetBase*>(&native)})
    {
        for (const CStep& step : steps)
        {
            IDragDropSource* given = step.withSource ? &source : nullptr;
            const bool changed = step.add ? widget->AddDragDropSource(given) : widget->RemoveDragDropSource(given);
            EXPECT_EQ(step.changed, changed) << step.what << (widget == &native ? " (native)" : " (light)");
            if (widget != &native) {
                EXPECT_EQ(step.enabledSources, manager.dragSources) << step.what;
            }
        }
    }
    root->RemoveAllChildren();
}

TEST_F(LightWidgetTree, SourcesAndTargetsAreFoundOnlyWhereTheWidgetIsHit)
{
    CDragDropSourceBase first;
    CDragDropSourceBase last;
    auto widget = MakeColorWidget(C2DRectangle(0, 0, 10, 10), Graphics::CRGBColor());
    widget->AddDragDropSource(&first);
    widget->AddDragDropSource(&last);
    // Where two sources share a widget, the one registered last is found.
    EXPECT_EQ(widget->FindDragDropSourceAt(C2DPoint(5, 5)), &last);
    // A width of 10 covers 0 to 9, so x = 10 is already outside.
    EXPECT_EQ(widget->FindDragDropSourceAt(C2DPoint(10, 5)), nullptr);
    EXPECT_EQ(widget->FindDragDropTargetAt(C2DPoint(5, 5)), nullptr);
}

TEST_F(LightWidgetTree, PositionsAddUpToTheAdapterAndTheScreen)
{
    auto parent = MakeColorWidget(C2DRectangle(10, 20, 50, 50), Graphics::CRGBColor());
    auto child = MakeColorWidget(C2DRectangle(3, 4, 10, 10), Graphics::CRGBColor());
    parent->AddChild(child.get(), false, nullptr);
    EXPECT_EQ(child->GetScreenPosition(), C2DPoint()) << "detached";
    EXPECT_EQ(child->GetTopLevelWindow(), nullptr);
    // The parent has not been hidden; without an adapter above it, it does not count as visible.
    EXPECT_FALSE(parent->IsVisible());
    root->AddChild(parent.get(), false, nullptr);
    // The parent's (10, 20) and the child's (3, 4) add up to (13, 24). On the screen the adapter's
    // own place of (100, 200) is added, which gives (113, 224).
    EXPECT_EQ(child->GetAbsolutePosition(), C2DPoint(13, 24));
    EXPECT_EQ(child->GetScreenPosition(), C2DPoint(113, 224));
    EXPECT_TRUE(child->IsVisible());
    // The child's own state is untouched; one hidden widget above it is enough to make it
    // invisible.
    parent->Show(false);
    EXPECT_FALSE(child->IsVisible());
    root->RemoveAllChildren();
    parent->RemoveAllChildren();
}

TEST_F(LightWidgetTree, UnchangedStateRaisesNoEvent)
{
    auto widget = MakeColorWidget(C2DRectangle(10, 10, 10, 10), Graphics::CRGBColor());
    root->AddChild(widget.get(), false, nullptr);
    CNotificationCounter moved;
    CNotificationCounter shown;
    CNotificationCounter faded;
    widget->GetAbsolutePositionChangedEvent()->AddListener(&moved);
    widget->GetVisibilityChangedEvent()->AddListener(&shown);
    widget->GetOpacityChangedEvent()->AddListener(&faded);
    adapter.invalidated.clear();

    EXPECT_FALSE(widget->SetPosition(C2DPoint(10, 10)));
    widget->Move(Core::C2DVector(0, 0));
    widget->Show(true);
    widget->SetOpacity(1.0f);
    // The counters only count up, so a sum of 0 means that none of the three events was raised.
    EXPECT_EQ(moved.count + shown.count + faded.count, 0);
    EXPECT_TRUE(adapter.invalidated.empty());

    widget->SetOpacity(2.0f);
    EXPECT_EQ(widget->GetOpacity(), 2.0f) << "not clamped";
    EXPECT_EQ(faded.count, 1);
    root->RemoveAllChildren();
}

} // namespace
} // namespace Zorvik::GUI::Tests
