/*
 * Drives widgets through real window messages against a headless driver and checks what they draw,
 * which mouse calls reach them and what they pass to their parent. Each test places a widget in
 * the fixture's visible 200 by 200 parent and then sends messages, changes the window or moves the
 * driver's mouse and clock. Painting and posted messages wait in the queue, so results are read
 * after the driver has been pumped until idle; sent messages take effect at once. The evidence is
 * the widget's log of drawn areas, its log of mouse calls, or pixels read back from the parent.
 */
#include "TestWidget.h"

#include "Zorvik/GUI/CMouseTarget.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/CWidgetDrawer.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::GUI;
using Zorvik::Core::C2DRectangle;

// A colour that counts its draws and remembers the area each one could reach.
class CCountingColor : public Zorvik::Graphics::CColorDrawer {
public:
    explicit CCountingColor(Zorvik::Graphics::CRGBColor color) : CColorDrawer(color, true) {}
    void Draw(Zorvik::Graphics::IDrawSurface& surface) override
    {
        // A surface that offers no cairo context is still painted but leaves no entry, so the size
        // of areas counts only draws made through cairo.
        if (auto* context = static_cast<cairo_t*>(surface.GetInterface(Zorvik::Graphics::IDrawSurface::CairoContextGUID))) {
            double x1, y1, x2, y2;
            // cairo reports the clip in user coordinates, so an entry is relative to the origin in
            // force while the content draws, not to the parent window.
            cairo_clip_extents(context, &x1, &y1, &x2, &y2);
            // The corners become origin and size: a clip from (5, 5) to (15, 15) is logged as (5,
            // 5, 10, 10). The casts cut off fractions, so exact comparisons rely on clips that lie
            // on whole pixels.
            areas.push_back(C2DRectangle(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                                         static_cast<int>(y2 - y1)));
        }
        CColorDrawer::Draw(surface);
        // Runs after the area is logged and painted, so a hook that causes a nested draw would
        // show up as a second entry.
        if (onDraw)
            onDraw();
    }
    // A content that does not fade itself leaves the opacity to the widget's drawer.
    bool SetOpacity(double opacity) override { return fadesItself && CColorDrawer::SetOpacity(opacity); }
    std::vector<C2DRectangle> areas;
    // When false, SetOpacity answers false without reaching the base class, so the colour itself
    // stays fully opaque.
    bool fadesItself = true;
    std::function<void()> onDraw;
};

// Records the calls that reach it, by name.
class CRecordingMouse : public CMouseTarget {
public:
    void OnLeftButtonDown(const IMouseEvent&) override { calls.push_back("down"); }
    void OnLeftButtonUp(const IMouseEvent&) override { calls.push_back("up"); }
    void OnLeftClick(const IMouseEvent&) override { calls.push_back("click"); }
    void OnLeftDoubleClick(const IMouseEvent&) override { calls.push_back("double"); }
    void OnRightButtonUp(const IMouseEvent&) override { calls.push_back("right up"); }
    void OnRightClick(const IMouseEvent&) override { calls.push_back("right click"); }
    // Tests compare the whole list, so an extra call or a changed order fails as surely as a
    // missing one.
    std::vector<std::string> calls;
};

// A widget that owns its content and mouse recorder as members, so a test can inspect both after
// the messages have run.
class CColorWidget : public CWidget {
public:
    explicit CColorWidget(Zorvik::Graphics::CRGBColor color, bool doubleClick = false)
        : content(color), m_doubleClick(doubleClick)
    {
    }
    // The double click choice is fixed by the constructor, since it is handed over while the
    // window is being created.
    bool CreateInWidget(IWidget& parent) override { return CreateChildWindow(parent, true, m_doubleClick, 0); }
    // Points at a member: the caller must not delete it or keep it longer than the widget.
    Zorvik::Graphics::I2DGraphics* GetGraphics() override { return &content; }
    // Unless a test sets recordMouse, the base class picks the target and the recorder stays
    // empty.
    IMouseTarget* GetMouseTarget() override { return recordMouse ? &mouse : CWidget::GetMouseTarget(); }

    CCountingColor content;
    CRecordingMouse mouse;
    bool recordMouse = false;

private:
    bool m_doubleClick;
};

// Holds the driver and the parent window for one test. Widgets are locals of the test body, so
// they are gone before the destructor here takes the parent down.
class CWidgetTest : public ::testing::Test {
protected:
    CWidgetTest()
    {
        // The class has to exist before a window of it can be created.
        CTestWidget::RegisterClass();
        parent.Create(nullptr, 0, 0, 200, 200, Platform::WS_VISIBLE);
    }
    ~CWidgetTest() override
    {
        // The window goes first, because a window class cannot be unregistered while a window of
        // it still exists.
        parent.DestroySystemObject();
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Sets place and size before the window exists, so creation already starts from them. The
    // result is creation's own answer, which callers assert before they use the window handle.
    bool CreateColor(CColorWidget& widget, int x, int y, int width, int height)
    {
        widget.SetPosition(Zorvik::Core::C2DPoint(x, y));
        widget.SetSize(Zorvik::Core::C2DSize(width, height));
        return widget.CreateInWidget(parent);
    }

    // Takes coordinates of the parent, not of the widget: for a widget at (10, 10), Pixel(15, 15)
    // reads its point (5, 5). The mask drops the top byte, so only red, green and blue are
    // compared.
    std::uint32_t Pixel(int x, int y) { return driver.GetWindowPixel(parent.GetSystemObject(), x, y) & 0xFFFFFF; }

    // Declared before the parent so that it is built first and destroyed last; the parent's window
    // lives entirely within the driver's lifetime.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget parent;
};

TEST_F(CWidgetTest, BufferedWidgetDrawsOnlyWhatIsDirty)
{
    CColorWidget widget(Zorvik::Graphics::CRGBColor(255, 0, 0));
    widget.SetOffscreenMode(2);
    ASSERT_TRUE(CreateColor(widget, 10, 10, 100, 80));
    // Resizes through the system instead of SetSize, so the widget has to learn of it from its
    // messages. SWP_NOMOVE makes the zeros meaningless and the origin stays at (10, 10). Nothing
    // has been pumped yet, so creation and resize end in a single draw of 120 by 90.
    Platform::SetWindowPos(widget.GetSystemObject(), nullptr, 0, 0, 120, 90, Platform::SWP_NOMOVE | Platform::SWP_NOZORDER);
    driver.PumpUntilIdle();
    ASSERT_EQ(widget.content.areas.size(), 1u) << "after a resize, the whole client once";
    EXPECT_EQ(widget.content.areas[0], C2DRectangle(0, 0, 120, 90));
    EXPECT_EQ(Pixel(15, 15), 0xFF0000u);

    widget.Invalidate(C2DRectangle(5, 5, 10, 10));
    driver.PumpUntilIdle();
    ASSERT_EQ(widget.content.areas.size(), 2u);
    EXPECT_EQ(widget.content.areas[1], C2DRectangle(5, 5, 10, 10)) << "only the invalidated part";

    // Marks the window for repainting without going through the widget's own Invalidate, as
    // happens when it is uncovered. The buffer is still valid, so the content must not be asked
    // again.
    Platform::InvalidateRect(widget.GetSystemObject(), nullptr, false);
    driver.PumpUntilIdle();
    EXPECT_EQ(widget.content.areas.size(), 2u) << "uncovered: copied from the buffer";
    // The widget's point (90, 70), far outside the small area drawn last, so the buffer must have
    // kept the first drawing.
    EXPECT_EQ(Pixel(100, 80), 0xFF0000u);
}

TEST_F(CWidgetTest, BufferSwitchedOnLaterStartsDirtyAndModeZeroFreesIt)
{
    CColorWidget widget(Zorvik::Graphics::CRGBColor(0, 0, 255));
    ASSERT_TRUE(CreateColor(widget, 0, 0, 50, 50));
    driver.PumpUntilIdle();
    // Forgets the unbuffered first paint, so the counts below start at the switch.
    widget.content.areas.clear();
    widget.SetOffscreenMode(1);
    Platform::InvalidateRect(widget.GetSystemObject(), nullptr, false);
    driver.PumpUntilIdle();
    ASSERT_EQ(widget.content.areas.size(), 1u) << "a new buffer is drawn whole, not shown black";
    EXPECT_EQ(widget.content.areas[0], C2DRectangle(0, 0, 50, 50));
    EXPECT_EQ(Pixel(25, 25), 0x0000FFu);
    widget.SetOffscreenMode(0);
    EXPECT_EQ(widget.GetOffscreenMode(), 0);
    // Makes the second entry: one draw filled the buffer, and this one goes to the window without
    // it.
    widget.Invalidate(C2DRectangle(0, 0, 5, 5));
    driver.PumpUntilIdle();
    EXPECT_EQ(widget.content.areas.size(), 2u) << "drawn directly again";
}

TEST_F(CWidgetTest, EraseDrawsOnlyWhileAskedAndPrintClientNeedsAClip)
{
    CColorWidget widget(Zorvik::Graphics::CRGBColor(0, 255, 0));
    ASSERT_TRUE(CreateColor(widget, 0, 0, 20, 20));
    driver.PumpUntilIdle();
    widget.content.areas.clear();
    // One context serves every message in this test, so the clip set on it further down stays in
    // force until its release.
    Platform::HDC dc = Platform::GetDC(widget.GetSystemObject());
    // The answer is 1 even though nothing is drawn: a nonzero answer tells the system that the
    // erase is dealt with and it need not fill the background.
    EXPECT_EQ(Platform::SendMessage(widget.GetSystemObject(), Platform::WM_ERASEBKGND, reinterpret_cast<Platform::WPARAM>(dc), 0), 1);
    EXPECT_TRUE(widget.content.areas.empty()) << "not asked to draw its background";
    widget.SetEraseBackground(true);
    widget.content.onDraw = [&] {
        widget.content.onDraw = nullptr;
        Platform::SendMessage(widget.GetSystemObject(), Platform::WM_ERASEBKGND, reinterpret_cast<Platform::WPARAM>(dc), 0);
    };
    Platform::SendMessage(widget.GetSystemObject(), Platform::WM_ERASEBKGND, reinterpret_cast<Platform::WPARAM>(dc), 0);
    EXPECT_EQ(widget.content.areas.size(), 1u) << "the erase nested in the drawing draws nothing";

    widget.content.areas.clear();
    Platform::SendMessage(widget.GetSystemObject(), Platform::WM_PRINTCLIENT, reinterpret_cast<Platform::WPARAM>(dc), 0);
    EXPECT_TRUE(widget.content.areas.empty()) << "a context without a clip gets nothing";
    // Only printing asks for a clip; the erase above drew through the same context before it had
    // one.
    Platform::IntersectClipRect(dc, 0, 0, 10, 10);
    Platform::SendMessage(widget.GetSystemObject(), Platform::WM_PRINTCLIENT, reinterpret_cast<Platform::WPARAM>(dc), 0);
    EXPECT_EQ(widget.content.areas.size(), 1u);
    Platform::ReleaseDC(widget.GetSystemObject(), dc);
}

TEST_F(CWidgetTest, ClicksCaptureAndDoubleClicks)
{
    CColorWidget widget(Zorvik::Graphics::CRGBColor(1, 1, 1), true);
    widget.recordMouse = true;
    ASSERT_TRUE(CreateColor(widget, 0, 0, 50, 50));
    driver.Click(10, 10);
    driver.AdvanceClock(100);
    driver.Click(10, 10);
    driver.PumpUntilIdle();
    // The second press arrives as a double click message in place of a normal press, so it logs
    // "double" without a "down", and its release gives "up" without another "click".
    EXPECT_EQ(widget.mouse.calls, (std::vector<std::string>{"down", "up", "click", "double", "up"}));

    widget.mouse.calls.clear();
    // Lets the double click time run out, so the next press counts as a fresh one.
    driver.AdvanceClock(1000);
    driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(Platform::GetCapture(), widget.GetSystemObject()) << "its own target takes the capture";
    // Releasing one button must not end the capture while another is held, or the widget would
    // miss the left release if the mouse had left it.
    driver.PressButton(Platform::Headless::CHeadlessDriver::kRight);
    driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kRight);
    driver.PumpUntilIdle();
    EXPECT_EQ(Platform::GetCapture(), widget.GetSystemObject()) << "the left button is still down";
    driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(Platform::GetCapture(), nullptr);

    widget.mouse.calls.clear();
    // Position 0, 0 lies inside the widget, so the missing click comes from the missing press and
    // not from the place of the release.
    Platform::SendMessage(widget.GetSystemObject(), Platform::WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(widget.mouse.calls, (std::vector<std::string>{"up"})) << "a release without a press is no click";
}

TEST_F(CWidgetTest, UnwantedKeysGoToTheParentPostedAndUnwantedCharactersNowhere)
{
    CColorWidget widget(Zorvik::Graphics::CRGBColor(1, 1, 1));
    ASSERT_TRUE(CreateColor(widget, 0, 0, 50, 50));
    driver.PumpUntilIdle();
    // Drops what creation and the first paint sent to the parent, so the exact comparison at the
    // end sees only what follows.
    parent.handled.clear();
    Platform::SendMessage(widget.GetSystemObject(), Platform::WM_KEYDOWN, Platform::VK_LEFT, 1);
    EXPECT_TRUE(parent.handled.empty()) << "posted, not sent";
    // Goes out before the pump, so the final list would show the character whether it had been
    // sent or posted on.
    Platform::SendMessage(widget.GetSystemObject(), Platform::WM_CHAR, 'x', 1);
    driver.PumpUntilIdle();
    EXPECT_EQ(parent.handled, (std::vector<Platform::UINT>{Platform::WM_KEYDOWN}));
}

TEST_F(CWidgetTest, TransparentChildShowsWhatLiesBeneathAndOpacityBlendsOnce)
{
    CColorWidget lower(Zorvik::Graphics::CRGBColor(0, 255, 0));
    ASSERT_TRUE(CreateColor(lower, 0, 0, 100, 100));
    CColorWidget upper(Zorvik::Graphics::CRGBColor(0, 0, 255));
    // Makes the content refuse the opacity, which forces the widget's drawer to blend through a
    // bitmap of its own.
    upper.content.fadesItself = false;
    upper.SetOpacity(0.5f);
    ASSERT_TRUE(CreateColor(upper, 50, 50, 100, 100));
    EXPECT_TRUE(upper.IsTransparent());
    driver.PumpUntilIdle();
    // The siblings overlap from 50 to 100 on both axes, so (75, 75) shows both. Half of 255 is
    // 127.5, and the tolerance of 2 absorbs rounding. Blending twice would push blue to about 191
    // and green down to about 64.
    const std::uint32_t overSibling = Pixel(75, 75);
    EXPECT_NEAR(static_cast<int>((overSibling >> 8) & 0xFF), 128, 2) << "half the green sibling beneath";
    EXPECT_NEAR(static_cast<int>(overSibling & 0xFF), 128, 2) << "half its own blue, blended once";
    EXPECT_TRUE(upper.GetWidgetDrawer().HasBlendBitmap());

    upper.SetOpacity(1.0f);
    EXPECT_FALSE(upper.GetWidgetDrawer().HasBlendBitmap()) << "freed when opaque again";
    // 0.999 times 255 is 254.7, which rounds to 255: not quite opaque as a number, yet no
    // different on screen.
    upper.SetOpacity(0.999f);
    upper.Invalidate();
    driver.PumpUntilIdle();
    EXPECT_FALSE(upper.GetWidgetDrawer().HasBlendBitmap()) << "alpha 255 after rounding: drawn directly";

    lower.Show(false);
    lower.content.areas.clear();
    Platform::HDC dc = Platform::GetDC(parent.GetSystemObject());
    // Calls the drawer directly, since the system would not send a paint to a hidden window and
    // the drawer's own check would go untested.
    lower.GetWidgetDrawer().Draw(dc);
    Platform::ReleaseDC(parent.GetSystemObject(), dc);
    EXPECT_TRUE(lower.content.areas.empty()) << "a hidden widget draws nothing";
}

// A foreign control that prints itself red.
Platform::LRESULT RedControlProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                      Platform::LPARAM lParam)
{
    // Everything else, ordinary painting included, gets default handling, so red can appear only
    // if the widget asked the control to print itself.
    if (message != Platform::WM_PRINTCLIENT)
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    cairo_t* context = Zorvik::Graphics::CreateContextForDC(reinterpret_cast<Platform::HDC>(wParam));
    if (context != nullptr) {
        Platform::RECT client;
        Platform::GetClientRect(hwnd, &client);
        // Fills from (0, 0) in the control's own coordinates; whoever sends the message must have
        // moved the context's origin to the control's place.
        cairo_set_source_rgb(context, 1, 0, 0);
        cairo_rectangle(context, 0, 0, client.right, client.bottom);
        cairo_fill(context);
        cairo_destroy(context);
    }
    return 0;
}

TEST_F(CWidgetTest, RecursiveDrawPrintsAForeignChildAtItsPlace)
{
    CColorWidget widget(Zorvik::Graphics::CRGBColor(0, 0, 255));
    ASSERT_TRUE(CreateColor(widget, 0, 0, 60, 60));
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.lpfnWndProc = &RedControlProcedure;
    record.lpszClassName = "CWidgetTestRedControl";
    Platform::RegisterClassEx(&record);
    // Covers columns 20 to 29 and rows 30 to 39 of the widget.
    Platform::HWND control = Platform::CreateWindowEx(0, record.lpszClassName, "", Platform::WS_CHILD | Platform::WS_VISIBLE,
                                                      20, 30, 10, 10, widget.GetSystemObject(), nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    Zorvik::Graphics::CDIBBitmap picture(Zorvik::Core::C2DSize(60, 60), 32);
    std::unique_ptr<Zorvik::Graphics::IDrawSurface> surface(picture.CreateDrawSurface());
    ASSERT_NE(surface, nullptr);
    widget.GetDrawer()->Draw(*surface);
    // Pending drawing has to reach the bitmap before its bits are read directly.
    surface->Flush();
    const auto* pixels = static_cast<const std::uint32_t*>(picture.GetBits());
    // Counted in pixels, not bytes; rows of 32 bits per pixel need no padding. The index 35 * 60 +
    // 25 is row 35, column 25, inside the control. Row 0 is taken as the top: counted from the
    // bottom, row 35 would miss the control.
    const int stride = 60;
    EXPECT_EQ(pixels[5 * stride + 5] & 0xFFFFFF, 0x0000FFu) << "the widget itself";
    EXPECT_EQ(pixels[35 * stride + 25] & 0xFFFFFF, 0xFF0000u) << "the foreign control at its place";
    Platform::DestroyWindow(control);
    Platform::UnregisterClass(record.lpszClassName, nullptr);
}

} // namespace
