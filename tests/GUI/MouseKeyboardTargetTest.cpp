/*
 * Builds short chains of mouse and keyboard targets and checks how a call travels along them. A
 * plain target hands the call to the next target it was constructed with and passes the answer
 * back; with no next target it does nothing and answers false. Counting targets at the end of a
 * chain show how often a call arrived. The links are plain pointers, so the tests keep the next
 * target alive for as long as calls go through the ones before it.
 */
#include "GUIEventFakes.h"

#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CMouseTarget.h"
#include "Zorvik/GUI/CWin32Events.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Zorvik::GUI;

// Counts what reaches the end of a chain and answers drags and keys as told.
class CCountingMouseTarget : public CMouseTarget {
public:
    void OnLeftClick(const IMouseEvent&) override { ++clicks; }
    void OnMouseLeave(const IEvent&) override { ++leaves; }
    bool OnMouseDrag(const IMouseEvent&) override { return dragAnswer; }

    int clicks = 0;
    int leaves = 0;
    bool dragAnswer = true;
};

class CCountingKeyboardTarget : public CKeyboardTarget {
public:
    void OnKeyDown(const IKeyEvent&) override { ++keys; }
    bool WantsKey(const IKeyEvent&) override { return true; }
    int keys = 0;
};

// Overrides the click without calling the base: the click goes no further.
class CClickEatingTarget : public CMouseTarget {
public:
    using CMouseTarget::CMouseTarget;
    void OnLeftClick(const IMouseEvent&) override {}
};

TEST(MouseKeyboardTargetTest, WithoutNextTargetEverythingIsIgnored)
{
    CMouseTarget mouse;
    CKeyboardTarget keyboard;
    CFakeMouseEvent event;
    CWin32NativeEvent native(nullptr, 0x0100, 0x41, 0);
    CWin32KeyEvent key(native);
    mouse.OnLeftClick(event);
    EXPECT_FALSE(mouse.OnMouseDrag(event));
    keyboard.OnKeyDown(key);
    EXPECT_FALSE(keyboard.WantsKey(key));
}

TEST(MouseKeyboardTargetTest, ChainsForwardOnceAndAnswerWhatTheLastAnswers)
{
    CCountingMouseTarget last;
    CMouseTarget middle(&last);
    // Held by pointer so that it can be destroyed in the middle of the test while the targets
    // behind it stay in use.
    auto first = std::make_unique<CMouseTarget>(&middle);
    CFakeMouseEvent event;
    first->OnLeftClick(event);
    first->OnMouseLeave(event);
    EXPECT_EQ(last.clicks, 1);
    EXPECT_EQ(last.leaves, 1);
    EXPECT_TRUE(first->OnMouseDrag(event));
    // The answer comes from the last target at the time of the call, so flipping it shows through
    // both forwarding targets at once.
    last.dragAnswer = false;
    EXPECT_FALSE(first->OnMouseDrag(event));

    first.reset();
    last.OnLeftClick(event);
    EXPECT_EQ(last.clicks, 2) << "destroying a forwarding target leaves the next one alive";

    // The click stops here and the count stays at 2, while the leave is not overridden and raises
    // its count from 1 to 2.
    CClickEatingTarget eating(&last);
    eating.OnLeftClick(event);
    eating.OnMouseLeave(event);
    EXPECT_EQ(last.clicks, 2) << "an override does not forward";
    EXPECT_EQ(last.leaves, 2);

    CCountingKeyboardTarget keys;
    CKeyboardTarget keyboard(&keys);
    CWin32NativeEvent native(nullptr, 0x0100, 0x41, 0);
    CWin32KeyEvent key(native);
    keyboard.OnKeyDown(key);
    EXPECT_EQ(keys.keys, 1);
    EXPECT_TRUE(keyboard.WantsKey(key));
}

} // namespace
