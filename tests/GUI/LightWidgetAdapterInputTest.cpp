/*
 * Feeds hand-made mouse and keyboard events to the adapter's mouse target, input manager and
 * keyboard target, and compares what reaches the widgets with an expected list. The mouse target
 * takes an event in root coordinates, picks a widget by hit test or capture, and calls that
 * widget's handler with a position in its own coordinates. The handlers of a, b and c write into
 * one shared log, which Take() empties between steps. The targets are called directly, so the
 * order in the log is the order of delivery.
 */
#include "LightWidgetFixtures.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"

#include <gtest/gtest.h>

#include <string>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// A root of 100 x 100 that takes no input itself, in an adapter, with two overlapping widgets
// a (10, 10, 30, 30) and b above it (20, 20, 30, 30), and c inside b at (5, 5, 10, 10).
class LightWidgetAdapterInput : public ::testing::Test {
protected:
    LightWidgetAdapterInput()
    {
        // The root's drawer refuses each point, so a spot outside the children finds no widget
        // instead of the root.
        dynamic_cast<CCountingDrawer&>(*root->GetGraphics()).hit = false;
        adapter.keyboardTarget = &keyboard;
        root->SetAdapter(&adapter, &manager);
        root->AddChild(&a, false, nullptr);
        root->AddChild(&b, false, nullptr);
        b.AddChild(&c, false, nullptr);
    }
    ~LightWidgetAdapterInput() override
    {
        // The widgets are members declared after root and are destroyed before it, so the tree has
        // to let go of them first. c hangs under b and not under the root, so b needs a call of
        // its own.
        b.RemoveAllChildren();
        root->RemoveAllChildren();
        root->SetAdapter(nullptr, nullptr);
    }

    // Hands out the entries so far and leaves the log empty, so an expectation covers only what
    // happened since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
    CTestHost host;
    CTestAdapter& adapter = host.adapter;
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> root = MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
    // mouse gets a reference to manager before manager is constructed, so its constructor may keep
    // that reference but must not use it.
    CLightWidgetAdapterInput::CMouseTarget mouse{*root, manager};
    CLightWidgetAdapterInput::CInputManager manager{adapter, *root, mouse};
    CLightWidgetAdapterInput::CKeyboardTarget keyboard{manager};
    CLoggingWidget a{"a", C2DRectangle(10, 10, 30, 30), log};
    CLoggingWidget b{"b", C2DRectangle(20, 20, 30, 30), log};
    CLoggingWidget c{"c", C2DRectangle(5, 5, 10, 10), log};
};

TEST_F(LightWidgetAdapterInput, TheSearchTakesTheTopmostDeepestWidgetStrictlyInside)
{
    struct {
        C2DPoint point;
        ILightWidget* found;
    } cases[] = {
        {C2DPoint(25, 25), &b},  // overlapping siblings: the later one
        {C2DPoint(15, 15), &a},
        {C2DPoint(30, 30), &c},
        {C2DPoint(25, 20), &a},  // on b's top edge: b is not taken, a beneath is
        {C2DPoint(20, 45), nullptr},  // on b's left edge outside a: the root takes no input
        {C2DPoint(60, 60), nullptr},
    };
    for (auto& c : cases)
        EXPECT_EQ(CLightWidgetAdapterInput::FindMouseTargetAt(*root, c.point), c.found)
            << c.point.x << "," << c.point.y;
    // In root coordinates c spans 25 to 35 both ways, so (42, 42) is only in b. Grown to 20 x 20,
    // c reaches 45 and takes the point.
    EXPECT_EQ(CLightWidgetAdapterInput::FindMouseTargetAt(*root, C2DPoint(42, 42)), &b);
    c.SetSize(C2DSize(20, 20));
    EXPECT_EQ(CLightWidgetAdapterInput::FindMouseTargetAt(*root, C2DPoint(42, 42)), &c) << "grown";
    // A disabled c is passed over for its parent b, and an insensitive b for its sibling a: the
    // search goes on beneath a widget that refuses.
    c.Enable(false);
    EXPECT_EQ(CLightWidgetAdapterInput::FindMouseTargetAt(*root, C2DPoint(30, 30)), &b) << "disabled";
    b.SetMouseSensitive(false);
    EXPECT_EQ(CLightWidgetAdapterInput::FindMouseTargetAt(*root, C2DPoint(30, 30)), &a) << "insensitive";
}

TEST_F(LightWidgetAdapterInput, APressCapturesTheWidgetUnderItUntilTheLastRelease)
{
    // (45, 45) is past a, which ends at 40, and past c, so the press goes to b at (45 - 20, 45 -
    // 20) = (25, 25).
    mouse.OnLeftButtonDown(CTestMouseEvent(C2DPoint(45, 45), true));
    mouse.OnRightButtonDown(CTestMouseEvent(C2DPoint(45, 45), true));
    mouse.OnRightButtonUp(CTestMouseEvent(C2DPoint(45, 45), true));
    EXPECT_EQ(manager.GetCapture(), &b) << "the left button is still held";
    // This event says that no button is down any more, which ends the capture. b still gets the
    // release, at (60, 60) in its own coordinates although it is only 30 wide, and a click after
    // it.
    mouse.OnLeftButtonUp(CTestMouseEvent(C2DPoint(80, 80), false));
    EXPECT_EQ(manager.GetCapture(), nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b down 25,25", "b right down 25,25", "b right up 25,25",
                                                "b right click 25,25", "b up 60,60", "b click 60,60"}));

    mouse.OnLeftButtonDown(CTestMouseEvent(C2DPoint(80, 80), true));
    EXPECT_EQ(manager.GetCapture(), nullptr);
    mouse.OnLeftButtonUp(CTestMouseEvent(C2DPoint(15, 15), false));
    EXPECT_EQ(Take(), std::vector<std::string>{"a up 5,5"}) << "released over a widget: no click";
}

// As a native widget reports a double click: down, up, double click, up.
TEST_F(LightWidgetAdapterInput, ADoubleClickMakesOneClick)
{
    const CTestMouseEvent down(C2DPoint(15, 15), true);
    const CTestMouseEvent up(C2DPoint(15, 15), false);
    mouse.OnLeftButtonDown(down);
    mouse.OnLeftButtonUp(up);
    mouse.OnLeftDoubleClick(down);
    mouse.OnLeftButtonUp(up);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a down 5,5", "a up 5,5", "a click 5,5", "a double 5,5", "a up 5,5"}));
}

TEST_F(LightWidgetAdapterInput, ADragFollowsTheCapturedWidgetOutAndBack)
{
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(15, 15)));
    mouse.OnLeftButtonDown(CTestMouseEvent(C2DPoint(15, 15), true));
    Take();
    // a starts at (10, 10), so (5, 5) is (-5, -5) to it. Crossing the edge outwards gives a leave
    // and then a move, as the captured widget goes on getting moves; coming back at (16, 15) gives
    // an enter and no move.
    for (C2DPoint p : {C2DPoint(5, 5), C2DPoint(4, 5), C2DPoint(16, 15)}) {
        const CTestMouseEvent moved(p, true);
        mouse.OnMouseMove(moved);
        EXPECT_TRUE(mouse.OnMouseDrag(moved));
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"a leave", "a move -5,-5", "a drag -5,-5", "a move -6,-5", "a drag -6,-5",
                                                "a enter 6,5", "a drag 6,5"}));
}

TEST_F(LightWidgetAdapterInput, MovingAcrossWidgetsLeavesOneAndEntersTheNext)
{
    mouse.OnMouseEnter(CTestMouseEvent(C2DPoint(15, 15)));
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(16, 15)));
    // The leave of a comes before the enter of b, and the move that enters a widget is not
    // reported as a move as well.
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(45, 45)));
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(80, 80)));
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(45, 45)));
    mouse.OnMouseLeave(CTestMouseEvent());
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter 5,5", "a move 6,5", "a leave", "b enter 25,25", "b leave",
                                                "b enter 25,25", "b leave"}));
    EXPECT_EQ(mouse.GetMouseOverWidget(), nullptr);
}

// The tree changes under a pointer that hardly moves.
TEST_F(LightWidgetAdapterInput, AMoveFindsTheWidgetTheTreeNowHasUnderThePointer)
{
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(15, 15)));
    // b now spans 5 to 35 and c 10 to 20, so at (16, 15) c is on top and sees the pointer at (6,
    // 5).
    b.SetPosition(C2DPoint(5, 5));
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(16, 15)));
    b.Show(false);
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(17, 15)));
    // The disabled a is no longer found, but it still gets the leave that matches its enter.
    a.Enable(false);
    mouse.OnMouseMove(CTestMouseEvent(C2DPoint(18, 15)));
    EXPECT_EQ(Take(), (std::vector<std::string>{"a enter 5,5", "a leave", "c enter 6,5", "c leave", "a enter 7,5",
                                                "a leave"}));
}

TEST_F(LightWidgetAdapterInput, WheelAndKeysGoToTheFocusWidget)
{
    mouse.OnMouseWheel(CTestMouseEvent(C2DPoint(15, 15)));
    EXPECT_FALSE(keyboard.WantsKey(CTestMouseEvent())) << "no focus: keys go on to the parent window";
    b.SetFocus(true);
    EXPECT_TRUE(adapter.HasFocus()) << "the window takes the focus for the tree";
    EXPECT_TRUE(b.HasFocus());
    mouse.OnMouseWheel(CTestMouseEvent(C2DPoint(15, 15)));
    EXPECT_EQ(Take(), std::vector<std::string>{"b wheel"});

    mouse.OnLeftButtonDown(CTestMouseEvent(C2DPoint(15, 15), true));
    EXPECT_TRUE(a.HasFocus()) << "a press moves the focus";
    // a stays in the mouse-over state afterwards, since that state comes from the pointer and not
    // from the focus.
    keyboard.OnKillFocus(CTestMouseEvent());
    EXPECT_EQ(manager.GetFocus(), nullptr);
    EXPECT_EQ(manager.GetCapture(), &a) << "losing the keyboard ends no drag";
    EXPECT_EQ(a.GetState().GetValue(), IWidgetBase::kStateMouseOver);
}

// A widget removed by its own handler gets nothing more of the event that removed it.
TEST_F(LightWidgetAdapterInput, AWidgetRemovedWhileHandlingGetsNoMoreOfTheEvent)
{
    // Takes its widget out of the tree during the release, just before a click would follow;
    // clicks counts what still arrives.
    struct CRemoveOnUp : CMouseTarget {
        void OnLeftButtonUp(const IMouseEvent&) override { tree->RemoveChild(widget); }
        void OnLeftClick(const IMouseEvent&) override { ++clicks; }
        ILightWidget* tree = nullptr;
        ILightWidget* widget = nullptr;
        int clicks = 0;
    } handler;
    struct CWidget : LightWidgets::CGraphicsLightWidget {
        explicit CWidget(IMouseTarget& handler)
            : CGraphicsLightWidget(new CCountingDrawer(C2DSize(10, 10)), true), handler(handler)
        {
        }
        IMouseTarget* GetMouseHandler() override { return &handler; }
        IMouseTarget& handler;
    } widget(handler);
    widget.SetPosition(C2DPoint(70, 70));
    root->AddChild(&widget, false, nullptr);
    handler.tree = root.get();
    handler.widget = &widget;
    mouse.OnLeftButtonDown(CTestMouseEvent(C2DPoint(75, 75), true));
    mouse.OnLeftButtonUp(CTestMouseEvent(C2DPoint(75, 75), false));
    EXPECT_EQ(handler.clicks, 0);
    EXPECT_EQ(widget.GetParent(), nullptr);
}

} // namespace
} // namespace Zorvik::GUI::Tests
