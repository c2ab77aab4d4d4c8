/*
 * Checks how a wrapped custom widget gets its sizes, its input, its drawing and its end. The
 * widget writes what reaches it into a CCustomWidgetRecord owned by the test, which can still be
 * read after the widget is gone. The key and mouse tests leave the wrapper out and build the
 * handlers on a unique_ptr to the widget and a next target; comparing what each side received
 * shows where an event stopped.
 */
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetKeyboardHandler.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetMouseHandler.h"
#include "Zorvik/SkinEngine/UI/CCustomWidgetWrapper.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetKeyboardHandler.h"

#include "GUI/GUIEventFakes.h"
#include "NotificationCounter.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/CTestCustomWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Zorvik::AppEngine::CCustomWidgetWrapper;
using Zorvik::Core::C2DSize;

// The widget's key handler answers as told; calls of both sides are written down in order.
struct CKeys : Zorvik::AppEngine::ICustomWidgetKeyboardHandler {
    bool WantsKey(const Zorvik::GUI::IKeyEvent&) override { return wants; }
    bool OnKeyDown(const Zorvik::GUI::IKeyEvent&) override { return (calls += "down ", handles); }
    bool OnKeyUp(const Zorvik::GUI::IKeyEvent&) override { return (calls += "up ", handles); }
    void OnSetFocus(const Zorvik::GUI::IEvent&) override { calls += "focus "; }
    void OnKillFocus(const Zorvik::GUI::IEvent&) override { calls += "blur "; }
    bool wants = true;
    bool handles = false;
    std::string calls;
};

struct CNextKeys : Zorvik::GUI::IKeyboardTarget {
    void OnKeyDown(const Zorvik::GUI::IKeyEvent&) override { calls += "next-down "; }
    void OnKeyUp(const Zorvik::GUI::IKeyEvent&) override { calls += "next-up "; }
    void OnHotKey(const Zorvik::GUI::IHotKeyEvent&) override { calls += "next-hot "; }
    // Refuses, so that a true answer from the handler under test can only have come from the
    // widget's side.
    bool WantsKey(const Zorvik::GUI::IKeyEvent&) override { return false; }
    void OnSetFocus(const Zorvik::GUI::IEvent&) override { calls += "next-focus "; }
    void OnKillFocus(const Zorvik::GUI::IEvent&) override { calls += "next-blur "; }
    std::string& calls;
    explicit CNextKeys(std::string& calls) : calls(calls) {}
};

struct CKeyWidget : CTestCustomWidget {
    CKeyWidget(CCustomWidgetRecord& record, CKeys* keys) : CTestCustomWidget(record, {}, ""), keys(keys) {}
    Zorvik::AppEngine::ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return keys; }
    // Not owned, and read anew at each GetKeyboardHandler call; setting it to null turns the
    // widget into one without a key handler.
    CKeys* keys;
};

struct CHotKeyEvent : Zorvik::GUI::IHotKeyEvent {
    Zorvik::GUI::INativeEvent& GetNativeEvent() const override { return native.GetNativeEvent(); }
    unsigned GetVirtualKey() const override { return 0x41; }
    unsigned GetModifiers() const override { return 0; }
    Zorvik::GUI::CWin32NativeEvent native{nullptr, 0x0312, 0, 0};
};

} // namespace

TEST(CCustomWidgetWrapper, SizesGoToTheWidgetAndItsPreferredSizeComesBackOnRequest)
{
    CCustomWidgetRecord record;
    CTestCustomWidget::CSettings settings;
    // -1 stands for no preferred width, while 40 is a real preferred height, so one SizeChanged
    // call shows both cases.
    settings.width = -1;
    settings.height = 40;
    CCustomWidgetWrapper wrapper(new CTestCustomWidget(record, settings, ""));
    CNotificationCounter changes;
    wrapper.GetGraphics()->GetSizeChangedEvent().AddListener(&changes);

    wrapper.SetSize(C2DSize(30, 20));
    wrapper.SetSize(C2DSize(30, 20));
    EXPECT_EQ(changes.count, 1) << "the same size is announced once";
    EXPECT_EQ(record.widths, (std::vector<int>{30, 30})) << "but handed to the widget each time";

    wrapper.SetSize(C2DSize(-5, 20));
    EXPECT_EQ(wrapper.GetSize(), C2DSize(0, 20));
    EXPECT_EQ(record.widths.back(), 0) << "a negative width reaches the widget as 0";

    // Brings the current width back from 0 to 30, so that SizeChanged has a width worth keeping:
    // 30x20 becomes 30x40.
    wrapper.SetSize(C2DSize(30, 20));
    wrapper.SizeChanged();
    EXPECT_EQ(wrapper.GetSize(), C2DSize(30, 40)) << "no preferred width keeps the current one";
    EXPECT_EQ(record.heights.back(), 40);
    // The counter is declared after the wrapper and dies before it, so it has to be off the event
    // by then.
    wrapper.GetGraphics()->GetSizeChangedEvent().RemoveListener(&changes);
}

TEST(CCustomWidgetWrapper, KeysTheWidgetLeavesGoOnAndFocusReachesBoth)
{
    CCustomWidgetRecord record;
    CKeys keys;
    std::string nextCalls;
    CNextKeys next(nextCalls);
    auto widget = std::unique_ptr<Zorvik::AppEngine::ICustomWidget>(new CKeyWidget(record, &keys));
    Zorvik::AppEngine::CCustomWidgetKeyboardHandler handler(widget, &next);
    const CFakeKeyEvent event('a');

    handler.OnKeyDown(event);
    keys.handles = true;
    handler.OnKeyUp(event);
    handler.OnHotKey(CHotKeyEvent());
    handler.OnSetFocus(event);
    handler.OnKillFocus(event);
    EXPECT_EQ(keys.calls, "down up focus blur ");
    EXPECT_EQ(nextCalls, "next-down next-hot next-focus next-blur ") << "only the handled key up stopped";
    EXPECT_TRUE(handler.WantsKey(event)) << "the widget decides alone";

    // The handler has to ask the widget for its key handler again at the next event. handles is
    // still true, so a pointer kept from the calls above would stop the key down before the next
    // target.
    static_cast<CKeyWidget*>(widget.get())->keys = nullptr;
    nextCalls.clear();
    handler.OnKeyDown(event);
    EXPECT_FALSE(handler.WantsKey(event)) << "without a key handler the next target answers";
    EXPECT_EQ(nextCalls, "next-down ");
}

TEST(CCustomWidgetWrapper, AHandledDragAnswersTrueWithoutTheNextTarget)
{
    struct CNextMouse : Zorvik::GUI::CMouseTarget {
        bool OnMouseDrag(const Zorvik::GUI::IMouseEvent&) override { return ++drags, false; }
        void OnLeftButtonDown(const Zorvik::GUI::IMouseEvent&) override { ++downs; }
        int drags = 0, downs = 0;
    } next;
    CCustomWidgetRecord record;
    auto widget = std::unique_ptr<Zorvik::AppEngine::ICustomWidget>(new CTestCustomWidget(record, {}, ""));
    Zorvik::AppEngine::CCustomWidgetMouseHandler handler(widget, &next);
    const CFakeMouseEvent event;
    EXPECT_TRUE(handler.OnMouseDrag(event));
    handler.OnLeftButtonDown(event);
    handler.OnLeftDoubleClick(event);
    EXPECT_EQ(next.drags, 0);
    EXPECT_EQ(next.downs, 0);
    EXPECT_EQ(record.leftDowns, 1);
    // The handler shares this unique_ptr rather than holding the widget itself, so it sees the
    // reset and has to allow for null at each event.
    widget.reset();
    EXPECT_FALSE(handler.OnMouseDrag(event)) << "without a widget the next target answers";
    EXPECT_EQ(next.drags, 1);
}

// The widget draws at the surface's translated origin, unscaled, within the surface's clip
// (whose size, like the widget's, is not scaled either).
TEST(CCustomWidgetWrapper, DrawsOnTheDeviceContextMovedButNotScaled)
{
    Platform::Headless::CHeadlessDriver driver;
    CCustomWidgetRecord record;
    CTestCustomWidget::CSettings settings;
    settings.width = 4;
    settings.height = 4;
    CCustomWidgetWrapper wrapper(new CTestCustomWidget(record, settings, ""));
    wrapper.SetSize(C2DSize(4, 4));
    Zorvik::Graphics::CDIBBitmap picture(C2DSize(20, 20), 32);
    std::unique_ptr<Zorvik::Graphics::IDrawSurface> surface(picture.CreateDrawSurface());
    // Puts the widget's origin at pixel (5, 3). The scale that follows must not widen the widget:
    // its 4 pixels cover x 5 to 8, where a scaled one would reach x 12.
    surface->GetTransform().Translate(5, 3);
    surface->GetTransform().Scale(2, 2);
    // One row high, so only y 3 may be painted, and 10 wide, so that the widget's own width and
    // not the clip ends the red before x 9.
    surface->GetPath().Rectangle(0, 0, 10, 1);
    surface->ClipWithPath();
    wrapper.GetGraphics()->Draw(*surface);
    surface->Flush();
    auto dc = static_cast<Platform::HDC>(surface->GetInterface(Zorvik::Graphics::IDrawSurface::DeviceContextGUID));
    const Platform::COLORREF red = settings.color;
    // The mask drops the top byte of the pixel. The expected colour isn't masked, so the settings
    // must leave that byte zero for the two to match.
    EXPECT_EQ(Platform::GetPixel(dc, 5, 3) & 0xFFFFFF, red);
    EXPECT_EQ(Platform::GetPixel(dc, 8, 3) & 0xFFFFFF, red);
    EXPECT_NE(Platform::GetPixel(dc, 9, 3) & 0xFFFFFF, red) << "4 pixels wide, not 8";
    EXPECT_NE(Platform::GetPixel(dc, 4, 3) & 0xFFFFFF, red);
    EXPECT_NE(Platform::GetPixel(dc, 5, 4) & 0xFFFFFF, red) << "clipped as the surface clips";
    Platform::POINT origin{};
    Platform::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0) << "the device context's state is given back";
}

TEST(CCustomWidgetWrapper, WithoutAWidgetItIsAnEmptyLightWidget)
{
    CCustomWidgetWrapper wrapper(nullptr);
    // With a null widget the wrapper keeps the size itself: 10x10 survives SizeChanged, as there
    // is no preferred size to take over.
    wrapper.SetSize(C2DSize(10, 10));
    wrapper.SizeChanged();
    wrapper.Disconnect();
    EXPECT_EQ(wrapper.GetSize(), C2DSize(10, 10));
    EXPECT_TRUE(wrapper.GetGraphics()->IsTransparent());
    EXPECT_FALSE(wrapper.GetGraphics()->HitTest(Zorvik::Core::C2DPoint(5, 5)));
}

TEST(CCustomWidgetWrapper, TheWidgetGoesWithTheWrapperWithoutADisconnect)
{
    // Outlives both blocks, so the counts can be read once the wrapper has deleted its widget.
    CCustomWidgetRecord record;
    {
        CCustomWidgetWrapper wrapper(new CTestCustomWidget(record, {}, ""));
    }
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_EQ(record.disconnects, 0);
    {
        CCustomWidgetWrapper wrapper(new CTestCustomWidget(record, {}, ""));
        wrapper.Disconnect();
    }
    // Still 1 after the destructor ran, so going away adds no second disconnect to the explicit
    // one.
    EXPECT_EQ(record.disconnects, 1);
}
