/*
 * Paints red through cairo onto a GL widget under a chosen GDI clip and reads the resulting window
 * pixels back from the headless driver. The test sets the widget's public fields, then forces a
 * repaint, in which GL clears to black and the overlay draws with cairo. One cairo device serves
 * the widget from GL creation to GL destruction while each overlay gets a new context, so
 * leftovers of one drawing could reach the next.
 */
#include "GUI/TestWidget.h"

#include "Zorvik/GUI/OpenGL/COpenGLWidgetBase.h"
#include "Zorvik/GUI/OpenGL/CairoGL.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Painting.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

// Clears to opaque black, then paints the whole of a cairo GL context red, clipped to the
// rectangle asked for next.
class CClippedCairoWidget : public Zorvik::GUI::OpenGL::COpenGLWidgetBase {
public:
    CClippedCairoWidget() : COpenGLWidgetBase(false) {}
    // OnGLDestroy leaves the pointer null, so a device it has destroyed is not destroyed again
    // here.
    ~CClippedCairoWidget() override { Zorvik::Graphics::DestroyCairoGLDevice(m_device); }

    Platform::RECT clip{};
    // Joined to the clip when not empty.
    Platform::RECT second{};
    bool fill = true;

protected:
    void OnGLCreate() override { m_device = Zorvik::Graphics::CreateCairoGLDevice(GetGLContext()); }
    void OnGLDestroy() override
    {
        Zorvik::Graphics::DestroyCairoGLDevice(m_device);
        m_device = nullptr;
    }
    void OnGLSize() override {}
    void OnGLPaint() override
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void OnGLPaintOverlay(const Zorvik::Core::C2DRectangle& rectangle) override
    {
        const Platform::HDC dc = Platform::wglGetCurrentDC();
        Platform::HRGN region = Platform::CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
        if (second.right > second.left) {
            Platform::HRGN more = Platform::CreateRectRgn(second.left, second.top, second.right, second.bottom);
            Platform::CombineRgn(region, region, more, Platform::RGN_OR);
            Platform::DeleteObject(more);
        }
        // The clip has to be on the DC before the cairo context is created from it.
        Platform::SelectClipRgn(dc, region);
        Platform::DeleteObject(region);
        cairo_t* context = Zorvik::Graphics::CreateCairoGLContext(m_device, dc, rectangle.width, rectangle.height);
        ASSERT_NE(context, nullptr);
        // Without the fill a context is still created and destroyed, so red in the window could
        // come only from an earlier drawing.
        if (fill) {
            cairo_set_source_rgb(context, 1, 0, 0);
            cairo_paint(context);
        }
        cairo_destroy(context);
    }

private:
    Zorvik::Graphics::CCairoGLDevice* m_device = nullptr;
};

// Each drawing shows only what its clip let it draw; what an earlier drawing left in the
// device's image never shows again.
TEST(CairoGL, ADrawingShowsWithinItsClipAndNothingOfTheLastOne)
{
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget::RegisterClass();
    CTestWidget parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, 0, 200, 200, Platform::WS_VISIBLE));
    {
        CClippedCairoWidget widget;
        widget.SetSize(C2DSize(100, 100));
        ASSERT_TRUE(widget.CreateInWidget(parent));
        const auto paint = [&](Platform::RECT clip, bool fill) {
            widget.clip = clip;
            widget.fill = fill;
            Platform::InvalidateRect(widget.GetSystemObject(), nullptr, false);
            // Paints at once, so the pixels can be read as soon as the lambda returns.
            Platform::UpdateWindow(widget.GetSystemObject());
        };
        const auto colour = [&](int x, int y) { return driver.GetWindowPixel(parent.GetSystemObject(), x, y) & 0xFFFFFF; };
        paint(Platform::RECT{0, 0, 50, 50}, true);
        EXPECT_EQ(colour(10, 10), 0xFF0000u);
        EXPECT_EQ(colour(49, 49), 0xFF0000u);
        // The right and bottom edges of a region are exclusive: 49 is the last red column and row,
        // 50 is already black.
        EXPECT_EQ(colour(50, 50), 0x000000u);
        EXPECT_EQ(colour(90, 10), 0x000000u);
        // (30, 30) was red in the first drawing and lies inside this clip, so stale content would
        // show there.
        paint(Platform::RECT{25, 25, 100, 100}, false);
        EXPECT_EQ(colour(30, 30), 0x000000u);
        paint(Platform::RECT{0, 0, 0, 0}, true);
        EXPECT_EQ(colour(10, 10), 0x000000u) << "an empty clip draws nothing";
        paint(Platform::RECT{60, 0, 100, 40}, true);
        EXPECT_EQ(colour(70, 10), 0xFF0000u);
        EXPECT_EQ(colour(30, 30), 0x000000u);
        widget.second = Platform::RECT{60, 60, 80, 80};
        paint(Platform::RECT{0, 0, 20, 20}, true);
        EXPECT_EQ(colour(10, 10), 0xFF0000u) << "two rectangles";
        EXPECT_EQ(colour(70, 70), 0xFF0000u);
        EXPECT_EQ(colour(40, 40), 0x000000u) << "between them";
        // This point and (70, 10) lie inside the bounding box of the two rectangles but in neither
        // of them, so clipping to the box alone would fail here.
        EXPECT_EQ(colour(10, 70), 0x000000u);
        EXPECT_EQ(colour(70, 10), 0x000000u);
        // Done while the object is whole: a virtual call made from the base destructor would no
        // longer reach this class's OnGLDestroy.
        widget.DestroySystemObject();
    }
    parent.DestroySystemObject();
    Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
}

} // namespace
