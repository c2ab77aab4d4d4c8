/*
 * Drives a knob's key handling by calling it directly and reads back two logs: the gestures and
 * values that reach the parameter, and the calls passed on to the next target. The press of a
 * stepping key opens a gesture on the control and its release closes it, so a test that sends only
 * the press leaves the gesture open.
 */
#include "Zorvik/DataModel/GUIWidgets/CParamKnobKeyboardControl.h"

#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/GUIEventFakes.h"
#include "Widgets/ParamLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using namespace Zorvik::GUI;

namespace {

// The keyboard control of a parameter from 0 to 1 (default 0) with 11 positions, in front of
// a next target that records what reaches it.
struct KnobKeys : ::testing::Test {
    struct CNext : CKeyboardTarget {
        void OnKeyDown(const IKeyEvent&) override { log += "down "; }
        void OnKeyUp(const IKeyEvent&) override { log += "up "; }
        bool WantsKey(const IKeyEvent&) override { return wants; }
        std::string log;
        bool wants = false;
    };

    // Eleven positions over 0 to 1 make one step 0.1.
    KnobKeys() { control.SetPositionsCount(11); }

    void Key(const CFakeKeyEvent& event)
    {
        keys.OnKeyDown(event);
        keys.OnKeyUp(event);
    }

    CTypedParam param{2, 0.0, 1.0, 0.0};
    Zorvik::DataModel::Controls::CParamControl control{&param};
    CNext next;
    Zorvik::Graphics::C2DEmptyGraphics graphics{true, true};
    LightWidgets::CGraphicsLightWidget widget{&graphics, false};
    CParamKnobKeyboardControl keys{&next, widget, control};
    CParamLog log{param};
};

} // namespace

TEST_F(KnobKeys, KeysStepByTheirRepeatCountAndTheReleaseEndsTheGesture)
{
    // Three repeats are three steps of 0.1; the missing release keeps the gesture open for the
    // next key.
    keys.OnKeyDown(CFakeKeyEvent(IKeyEvent::kKeyUp, 3));
    EXPECT_EQ(log.Take(), "begin 0.3");
    keys.OnKeyDown(CFakeKeyEvent(IKeyEvent::kKeyLeft));
    EXPECT_EQ(log.Take(), "0.2") << "a held key stays one gesture";
    keys.OnKeyUp(CFakeKeyEvent(IKeyEvent::kKeyLeft));
    EXPECT_EQ(log.Take(), "end");
    EXPECT_EQ(next.log, "down down up ") << "handled first, then forwarded";

    // A page is five steps: 0.2 + 0.5 = 0.7. Two pages down would pass 0 and stop there.
    Key(CFakeKeyEvent(IKeyEvent::kKeyPageUp));
    EXPECT_EQ(log.Take(), "begin 0.7 end");
    Key(CFakeKeyEvent(IKeyEvent::kKeyPageDown, 2));
    EXPECT_EQ(log.Take(), "begin 0 end");
    Key(CFakeKeyEvent('+', 2));
    EXPECT_EQ(log.Take(), "begin 0.2 end");
    Key(CFakeKeyEvent('D'));
    EXPECT_EQ(log.Take(), "begin 0 end");
    // Shift divides the step by ten: 0.1 becomes 0.01.
    Key(CFakeKeyEvent(IKeyEvent::kKeyUp, 1, {kModifierShift}));
    EXPECT_EQ(log.Take(), "begin 0.01 end") << "Shift: a fine step";
}

TEST_F(KnobKeys, PlusAndMinusRaiseAndLowerTheValueOfAReversedControl)
{
    control.SetReversed(true);
    Key(CFakeKeyEvent('+'));
    EXPECT_EQ(log.Take(), "begin 0.1 end");
    Key(CFakeKeyEvent(IKeyEvent::kKeyUp));
    EXPECT_EQ(log.Take(), "begin 0 end") << "Up raises the position, which lowers the value";
    param.SetValue(0.5);
    // Drops the entry left by setting the value directly, so that only the key's gesture is
    // compared.
    log.Take();
    Key(CFakeKeyEvent('-'));
    EXPECT_EQ(log.Take(), "begin 0.4 end");
}

TEST_F(KnobKeys, ReleasingShiftLeavesAGestureBegunElsewhereOpen)
{
    control.BeginCapture(); // a mouse drag
    keys.OnKeyDown(CFakeKeyEvent(IKeyEvent::kKeyShift, 1, {kModifierShift}));
    // The release may end only a gesture that the keys began; an end here would cut the drag
    // short.
    keys.OnKeyUp(CFakeKeyEvent(IKeyEvent::kKeyShift));
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_EQ(log.Take(), "begin");
}

TEST_F(KnobKeys, TheEditKeyOpensNothingYetAndIsForwarded)
{
    Key(CFakeKeyEvent('e'));
    EXPECT_EQ(log.Take(), "") << "no gesture";
    EXPECT_EQ(next.log, "down up ");
}

TEST_F(KnobKeys, WantsItsStepResetAndEditKeysAndAsksTheNextTargetForOthers)
{
    struct Case {
        CFakeKeyEvent event;
        bool wanted;
    };
    // Letters match in either case: d and E here, D and e in the tests above. With next.wants
    // false, a false result means neither side claims the key.
    const Case cases[] = {
        {CFakeKeyEvent('+'), true}, {CFakeKeyEvent('-'), true}, {CFakeKeyEvent('d'), true},
        {CFakeKeyEvent('E'), true}, {CFakeKeyEvent('x'), false},
        {CFakeKeyEvent(IKeyEvent::kKeyShift), true}, {CFakeKeyEvent(IKeyEvent::kKeyPageDown), true},
        {CFakeKeyEvent(IKeyEvent::kKeyRight), true}, {CFakeKeyEvent(IKeyEvent::kKeyAlt), false},
        {CFakeKeyEvent(IKeyEvent::kKeyReturn), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys.WantsKey(c.event), c.wanted) << c.event.key << " " << c.event.character;
    // Alt is not one of the knob's own keys, so the answer now comes from next.
    next.wants = true;
    EXPECT_TRUE(keys.WantsKey(CFakeKeyEvent(IKeyEvent::kKeyAlt)));
}
