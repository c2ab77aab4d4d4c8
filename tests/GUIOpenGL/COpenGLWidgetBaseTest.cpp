/*
 * Tests the OpenGL widget base: how it picks a multisampled format, when its hooks run and with
 * which context, and that it gives back a context its host had current. A recording widget notes
 * each hook together with the context current in it, and paints red so that the result can be
 * found in the parent's pixels. The fixture supplies the parent window; a test creates the widget
 * in it, resizes, paints or destroys it, and compares the records.
 */
#include "GUI/TestWidget.h"

#include "Zorvik/GUI/OpenGL/COpenGLWidgetBase.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;

// Records its hooks with what was current in them, and clears to red when it paints.
class CRecordingGLWidget : public Zorvik::GUI::OpenGL::COpenGLWidgetBase {
public:
    explicit CRecordingGLWidget(bool multisample) : COpenGLWidgetBase(multisample) {}

    // Each window made for the widget sends one WM_CREATE, so the count also includes a window
    // that was made only to be replaced.
    void HandleEvent(Zorvik::GUI::INativeEvent& event) override
    {
        if (event.GetMessage() == Platform::WM_CREATE)
            ++windowsCreated;
        COpenGLWidgetBase::HandleEvent(event);
    }

    std::vector<std::string> hooks;
    std::vector<Platform::HGLRC> currentInHooks;
    std::vector<C2DSize> sizesInOnGLSize;
    std::vector<C2DRectangle> overlays;
    int windowsCreated = 0;
    // -1 means that OnGLCreate has not run, as 0 is a real answer for a format without
    // multisampling.
    int samplesAtCreate = -1;

protected:
    void OnGLCreate() override
    {
        Record("create");
        // Read from the device context current in the hook, so it is the format of the window the
        // hook was called for.
        samplesAtCreate = Platform::GetPixelFormatSamples(Platform::GetPixelFormat(Platform::wglGetCurrentDC()));
    }
    void OnGLDestroy() override { Record("destroy"); }
    void OnGLSize() override
    {
        Record("size");
        // Taken inside the hook, to show that the widget already has its new size when the hook
        // runs.
        sizesInOnGLSize.push_back(GetSize());
    }
    void OnGLPaint() override
    {
        Record("paint");
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void OnGLPaintOverlay(const C2DRectangle& rectangle) override
    {
        Record("overlay");
        overlays.push_back(rectangle);
    }

private:
    // Both lists grow together, so an index in one belongs to the same index in the other; a test
    // that clears one has to clear the other.
    void Record(const char* hook)
    {
        hooks.emplace_back(hook);
        currentInHooks.push_back(Platform::wglGetCurrentContext());
    }
};

class COpenGLWidgetBaseTest : public ::testing::Test {
protected:
    COpenGLWidgetBaseTest()
    {
        CTestWidget::RegisterClass();
        parent.Create(nullptr, 0, 0, 200, 200, Platform::WS_VISIBLE);
    }
    ~COpenGLWidgetBaseTest() override
    {
        parent.DestroySystemObject();
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
        // The offered counts are set outside the fixture's objects and would otherwise reach the
        // next test.
        Platform::SetOfferedSampleCounts({});
    }
    // Position and size are set before the window is made, so the first size hook belongs to 64 x
    // 48. The widget then covers the parent from (20, 10).
    bool Create(CRecordingGLWidget& widget)
    {
        widget.SetPosition(Zorvik::Core::C2DPoint(20, 10));
        widget.SetSize(C2DSize(64, 48));
        return widget.CreateInWidget(parent);
    }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget parent;
};

TEST_F(COpenGLWidgetBaseTest, MultisamplingMakesTheWindowAgainWithTheBestOfferedCount)
{
    struct CCase {
        const char* name;
        std::vector<int> offered;
        bool wanted;
        int windows;
        int samples;
    };
    // With multisampling wanted, a first window is made to find the format and a second one to use
    // it, and the highest offered count wins: 4 out of 2 and 4. Unwanted, one window without
    // samples is enough, whatever is offered.
    for (const CCase& c : {CCase{"4 offered", {2, 4}, true, 2, 4}, CCase{"only 2 offered", {2}, true, 2, 2},
                           CCase{"not wanted", {2, 4}, false, 1, 0}}) {
        SCOPED_TRACE(c.name);
        Platform::SetOfferedSampleCounts(c.offered);
        CRecordingGLWidget widget(c.wanted);
        ASSERT_TRUE(Create(widget));
        EXPECT_EQ(widget.windowsCreated, c.windows);
        EXPECT_EQ(widget.hooks, (std::vector<std::string>{"create", "size"}))
            << "once, on the last context, then the size it was made with; no destroy hook for the probe's window";
        // The context of the create hook is the one the widget ends up with, not that of the
        // window it gave up.
        EXPECT_EQ(widget.currentInHooks.front(), widget.GetGLContext());
        EXPECT_EQ(widget.samplesAtCreate, c.samples);
        EXPECT_EQ(Platform::wglGetCurrentContext(), nullptr) << "never left current";
        // The version can be had although no context is current now.
        EXPECT_NE(std::string(widget.GetVersion()), "");
        widget.DestroySystemObject();
    }
}

TEST_F(COpenGLWidgetBaseTest, HooksRunWithTheContextCurrentInTheirOrder)
{
    CRecordingGLWidget widget(true);
    ASSERT_TRUE(Create(widget));
    // Kept for the check of the destroy hook, since the widget no longer gives its context once
    // the window is gone.
    const Platform::HGLRC context = widget.GetGLContext();
    ASSERT_NE(context, nullptr);

    widget.SetSize(C2DSize(80, 60));
    ASSERT_FALSE(widget.sizesInOnGLSize.empty());
    EXPECT_EQ(widget.sizesInOnGLSize.back(), C2DSize(80, 60)) << "the widget's own size handling came first";

    widget.hooks.clear();
    widget.currentInHooks.clear();
    // Only a part of 10 x 10 is made invalid, yet the overlay hook is to get the whole 80 x 60.
    const Platform::RECT part{30, 30, 40, 40};
    Platform::InvalidateRect(widget.GetSystemObject(), &part, false);
    Platform::UpdateWindow(widget.GetSystemObject());
    EXPECT_EQ(widget.hooks, (std::vector<std::string>{"paint", "overlay"}));
    ASSERT_EQ(widget.overlays.size(), 1u);
    EXPECT_EQ(widget.overlays.front(), C2DRectangle(0, 0, 80, 60)) << "from (0, 0) whatever was invalid";
    // (21, 11) is just inside the widget, which starts at (20, 10); (19, 11) is just left of it
    // and has to keep the parent's black.
    EXPECT_EQ(driver.GetWindowPixel(parent.GetSystemObject(), 21, 11) & 0xFFFFFF, 0xFF0000u) << "swapped into the parent's pixels";
    EXPECT_EQ(driver.GetWindowPixel(parent.GetSystemObject(), 19, 11) & 0xFFFFFF, 0u);

    widget.hooks.clear();
    widget.currentInHooks.clear();
    widget.DestroySystemObject();
    EXPECT_EQ(widget.hooks, std::vector<std::string>{"destroy"});
    // The destroy hook still finds the context current, so a widget can free its GL objects there.
    EXPECT_EQ(widget.currentInHooks, std::vector<Platform::HGLRC>{context});
    EXPECT_EQ(widget.GetGLContext(), nullptr);
    EXPECT_EQ(Platform::wglGetCurrentContext(), nullptr);
}

TEST_F(COpenGLWidgetBaseTest, MakeCurrentHoldsTheContextUntilReleased)
{
    CRecordingGLWidget widget(false);
    ASSERT_TRUE(Create(widget));
    // Outside the hooks nothing is current, so code that calls GL there has to put itself between
    // these two calls.
    widget.MakeCurrent();
    EXPECT_EQ(Platform::wglGetCurrentContext(), widget.GetGLContext());
    widget.ReleaseCurrent();
    EXPECT_EQ(Platform::wglGetCurrentContext(), nullptr);
    widget.DestroySystemObject();
}

// A host drawing its own interface with EGL (here OpenGL ES on a pbuffer) keeps its context
// current on the thread that calls the editor: whatever the widget does with its own context,
// the host's is current again afterwards, with its surfaces and its bound API.
TEST_F(COpenGLWidgetBaseTest, TheHostsEglContextIsCurrentAgainAfterEachHook)
{
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    ASSERT_NE(getPlatformDisplay, nullptr);
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    ASSERT_TRUE(eglInitialize(display, nullptr, nullptr));
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    ASSERT_TRUE(eglChooseConfig(display, configAttributes, &config, 1, &count));
    // Room was given for one config, so a count of 1 means that at least one matched.
    ASSERT_EQ(count, 1);
    const EGLint size[] = {EGL_WIDTH, 8, EGL_HEIGHT, 8, EGL_NONE};
    // Drawing and reading get surfaces of their own, so that giving back only one of them, or
    // mixing them up, would show.
    EGLSurface draw = eglCreatePbufferSurface(display, config, size);
    EGLSurface read = eglCreatePbufferSurface(display, config, size);
    ASSERT_TRUE(eglBindAPI(EGL_OPENGL_ES_API));
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    ASSERT_NE(context, EGL_NO_CONTEXT);
    ASSERT_TRUE(eglMakeCurrent(display, draw, read, context));
    // The bound API is checked first because eglGetCurrentContext answers for the API that is
    // bound.
    const auto expectHostsCurrent = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(eglQueryAPI(), static_cast<EGLenum>(EGL_OPENGL_ES_API));
        EXPECT_EQ(eglGetCurrentContext(), context);
        EXPECT_EQ(eglGetCurrentDisplay(), display);
        EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), draw);
        EXPECT_EQ(eglGetCurrentSurface(EGL_READ), read);
    };

    // Wanting multisampling brings the extra window and its context into play, so the host's
    // context has to survive that step as well.
    CRecordingGLWidget widget(true);
    ASSERT_TRUE(Create(widget));
    expectHostsCurrent("created");
    widget.SetSize(C2DSize(80, 60));
    expectHostsCurrent("sized");
    Platform::InvalidateRect(widget.GetSystemObject(), nullptr, false);
    Platform::UpdateWindow(widget.GetSystemObject());
    expectHostsCurrent("painted");
    EXPECT_EQ(driver.GetWindowPixel(parent.GetSystemObject(), 21, 11) & 0xFFFFFF, 0xFF0000u) << "the widget drew meanwhile";
    widget.DestroySystemObject();
    expectHostsCurrent("destroyed");
    // Shows that the destroy hook did run, and so that the check before it had something to test.
    EXPECT_EQ(widget.hooks.back(), "destroy");

    // EGL puts off destroying a context or surface that is still current, so the host's are
    // released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglDestroySurface(display, draw);
    eglDestroySurface(display, read);
}

} // namespace
