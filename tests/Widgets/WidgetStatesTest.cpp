/*
 * Checks how the pushable and inactive widget states derive their value from a light widget's
 * enabled, pushed, hover and focus conditions, and when they notify listeners. Each test puts a
 * widget into a small fake tree, builds a state on it, then changes the widget or the state and
 * reads the value back. The state is built after the tree and so goes away before the widget it
 * refers to.
 */
#include "Zorvik/DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "Zorvik/DataModel/GUIWidgets/CPushableWidgetState.h"

#include "GUI/GUIEventFakes.h"
#include "GUI/LightWidgetFixtures.h"
#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Zorvik::DataModel::GUIWidgets;
using namespace Zorvik::GUI;

namespace {

// A light widget in a tree whose manager keeps the focus; the pointer enters and leaves it
// through its own mouse target, as its adapter would make it.
struct WidgetInTree {
    WidgetInTree() { widget.SetAdapter(&adapter, &manager); }
    // Detaches the widget while the adapter and the manager still exist; the members are destroyed
    // only after this body.
    ~WidgetInTree() { widget.SetAdapter(nullptr, nullptr); }

    void Enter() { widget.GetMouseTarget()->OnMouseEnter(CFakeMouseEvent()); }
    void Leave() { widget.GetMouseTarget()->OnMouseLeave(CFakeMouseEvent()); }

    Zorvik::Graphics::C2DEmptyGraphics graphics{false, true};
    Tests::CTestAdapter adapter;
    Tests::CTestInputManager manager;
    LightWidgets::CGraphicsLightWidget widget{&graphics, false};
};

} // namespace

TEST(CPushableWidgetState, DisabledWinsOverPushedOverHoverOverFocus)
{
    struct Case {
        const char* what;
        std::function<void(WidgetInTree&, CPushableWidgetState&)> act;
        int state;
    };
    const Case cases[] = {
        {"normal", [](WidgetInTree&, CPushableWidgetState&) {}, PushableWidget::kNormal},
        {"disabled while pushed",
            [](WidgetInTree& t, CPushableWidgetState& s) {
                s.SetPushed(true);
                t.widget.Enable(false);
            },
            PushableWidget::kDisabled},
        {"enabled again, still pushed",
            [](WidgetInTree& t, CPushableWidgetState& s) {
                // The push outlasts the disabling: the value goes from pushed to disabled and back
                // to pushed with no second SetPushed.
                s.SetPushed(true);
                t.widget.Enable(false);
                t.widget.Enable(true);
            },
            PushableWidget::kPushed},
        {"pushed under the pointer",
            [](WidgetInTree& t, CPushableWidgetState& s) {
                t.Enter();
                s.SetPushed(true);
            },
            PushableWidget::kPushed},
        {"focused under the pointer",
            [](WidgetInTree& t, CPushableWidgetState&) {
                t.widget.SetFocus(true);
                t.Enter();
            },
            PushableWidget::kHover},
        {"focused, pointer gone",
            [](WidgetInTree& t, CPushableWidgetState&) {
                // Focus is set first and hover covers it; once the pointer leaves, the value must
                // fall back to focus, not to normal.
                t.widget.SetFocus(true);
                t.Enter();
                t.Leave();
            },
            PushableWidget::kFocus},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps focus, hover or a disabled widget from leaking into the
        // next one.
        WidgetInTree t;
        CPushableWidgetState state(t.widget);
        c.act(t, state);
        EXPECT_EQ(state.GetValue(), c.state) << c.what;
    }
}

TEST(CPushableWidgetState, PushingTwiceRaisesNothingTheSecondTime)
{
    WidgetInTree t;
    CPushableWidgetState state(t.widget);
    CNotificationCounter pushed, values;
    state.GetPushedChangedEvent()->AddListener(&pushed);
    state.GetValueChangedEvent()->AddListener(&values);
    state.SetPushed(true);
    // The state is already pushed, so both counts must stay at 1 from the first call.
    state.SetPushed(true);
    EXPECT_EQ(pushed.count, 1);
    EXPECT_EQ(values.count, 1);
    EXPECT_TRUE(state.IsPushed());
    // The counters are declared after the state and destroyed before it, so they are taken off its
    // events while all three exist.
    state.GetPushedChangedEvent()->RemoveListener(&pushed);
    state.GetValueChangedEvent()->RemoveListener(&values);
}

TEST(CInactiveWidgetState, FollowsTheEnabledStateAndLetsGoOfTheWidget)
{
    WidgetInTree t;
    {
        // The inner block ends the state's life while the widget lives on, so the Enable call
        // after it runs without the state.
        CInactiveWidgetState state(t.widget);
        EXPECT_EQ(state.GetValue(), InactiveWidget::kActive);
        t.widget.Enable(false);
        EXPECT_EQ(state.GetValue(), InactiveWidget::kInactive);
    }
    t.widget.Enable(true); // the destroyed state no longer listens
    EXPECT_TRUE(t.widget.IsEnabled());
}
