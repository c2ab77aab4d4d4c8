/*
 * Checks the two ends of event handling: native targets that give an event to a window procedure,
 * and a translated event that wraps another one. The recording procedure keeps the address of what
 * it receives, so the tests can tell the original native event from a copy. Mouse, wheel and key
 * events here all wrap one native event, which therefore has to outlive them.
 */
#include "GUIEventFakes.h"

#include "Zorvik/GUI/CNativeEventTargets.h"
#include "Zorvik/GUI/CWin32Events.h"
#include "Zorvik/GUI/Private/CTranslatedMouseEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zorvik::GUI;

class CRecordingWindowProc : public IWindowProc {
public:
    void CallDefaultWindowProc(INativeEvent& event) override
    {
        received.push_back(&event);
        // An arbitrary mark: finding it in the native event afterwards proves that the procedure
        // wrote into the original.
        event.SetResult(7);
    }

    std::vector<INativeEvent*> received;
};

TEST(NativeEventTargetsTest, TheVeryNativeEventReachesTheDefaultProcedure)
{
    CRecordingWindowProc procedure;
    CNativeMouseTarget mouse(procedure);
    CNativeKeyboardTarget keyboard(procedure);
    CWin32NativeEvent native(nullptr, 0x0201, 0, 0);
    CWin32MouseEvent event(native);
    CWin32MouseWheelEvent wheel(native);
    CWin32KeyEvent key(native);
    mouse.OnLeftButtonDown(event);
    mouse.OnMouseWheel(wheel);
    mouse.OnMouseLeave(event);
    mouse.OnLeftClick(event);
    mouse.OnMouseEnter(event);
    EXPECT_FALSE(mouse.OnMouseDrag(event));
    keyboard.OnKeyDown(key);
    keyboard.OnKillFocus(key);
    // The five are button down, wheel, leave, key down and kill focus. Left click, enter and drag
    // add nothing.
    ASSERT_EQ(procedure.received.size(), 5u) << "clicks, entering and dragging stay with the toolkit";
    for (INativeEvent* received : procedure.received)
        EXPECT_EQ(received, &native);
    EXPECT_EQ(native.GetResult(), 7);
}

TEST(NativeEventTargetsTest, TranslatedEventMovesOnlyThePosition)
{
    CFakeMouseEvent source({kModifierShift});
    Private::CTranslatedMouseEvent translated(source, Zorvik::Core::C2DPoint(-3, 5));
    EXPECT_EQ(translated.GetPosition(), Zorvik::Core::C2DPoint(7, 25));
    EXPECT_EQ(&translated.GetNativeEvent(), &source.native);
    EXPECT_TRUE(translated.IsModifierDown(kModifierShift));
    EXPECT_FALSE(translated.IsModifierDown(kModifierControl));
    EXPECT_TRUE(translated.IsButtonDown(kMouseLeft));
}

} // namespace
