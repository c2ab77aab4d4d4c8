#include "Zorvik/GUI/CNativeEventTargets.h"
#include "Zorvik/GUI/Private/CTranslatedMouseEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zorvik::GUI;

class CFakeNativeEvent : public INativeEvent {
public:
    const Platform::MSG& GetMessage() const override { return message; }
    void SetResult(Platform::LRESULT value) override { result = value; }
    Platform::LRESULT GetResult() const override { return result; }

    Platform::MSG message;
    Platform::LRESULT result = 0;
};

class CFakeMouseEvent : public IMouseEvent, public IKeyEvent {
public:
    INativeEvent& GetNativeEvent() override { return native; }
    Zorvik::Core::C2DPoint GetPosition() const override { return Zorvik::Core::C2DPoint(10, 20); }

    CFakeNativeEvent native;
};

class CRecordingWindowProc : public IWindowProc {
public:
    void CallDefaultWindowProc(INativeEvent& event) override
    {
        received.push_back(&event);
        event.SetResult(7);
    }

    std::vector<INativeEvent*> received;
};

TEST(NativeEventTargetsTest, TheVeryNativeEventReachesTheDefaultProcedure)
{
    CRecordingWindowProc procedure;
    CNativeMouseTarget mouse(procedure);
    CNativeKeyboardTarget keyboard(procedure);
    CFakeMouseEvent event;
    mouse.OnLeftButtonDown(event);
    mouse.OnMouseWheel(event);
    mouse.OnMouseLeave(event);
    mouse.OnLeftClick(event);
    mouse.OnMouseEnter(event);
    EXPECT_FALSE(mouse.OnMouseDrag(event));
    keyboard.OnKeyDown(event);
    keyboard.OnKillFocus(event);
    ASSERT_EQ(procedure.received.size(), 5u) << "clicks, entering and dragging stay with the toolkit";
    for (INativeEvent* received : procedure.received)
        EXPECT_EQ(received, &event.native);
    EXPECT_EQ(event.native.GetResult(), 7);
}

TEST(NativeEventTargetsTest, TranslatedEventMovesOnlyThePosition)
{
    CFakeMouseEvent source;
    Private::CTranslatedMouseEvent translated(source, Zorvik::Core::C2DPoint(-3, 5));
    EXPECT_EQ(translated.GetPosition(), Zorvik::Core::C2DPoint(7, 25));
    EXPECT_EQ(&translated.GetNativeEvent(), &source.native);
}

} // namespace
