// A 3-D view inside an editor window shown in the host's X window: a real GLX subwindow of the
// editor's window when the server has GLX.
#include <gtest/gtest.h>

#include "X11TestHost.h"

#include "GUI/TestWidget.h"
#include "Zorvik/GUI/OpenGL/COpenGLWidget.h"

#include "Platform/GL/WGL.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"

#include <GL/glx.h>
#include <X11/extensions/shape.h>

namespace {

using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

// The test's own connection for asking about GLX, open for the whole program: closing a
// connection that used GLX unloads the GL driver, and the leak check would then report the
// driver's one-time allocations, which nothing could reach any more.
Display* GetGlxDisplay()
{
    static Display* const display = [] {
        Display* opened = XOpenDisplay(nullptr);
        int errorBase = 0;
        int eventBase = 0;
        int count = 0;
        GLXFBConfig* configs = opened != nullptr && glXQueryExtension(opened, &errorBase, &eventBase)
            ? glXGetFBConfigs(opened, DefaultScreen(opened), &count)
            : nullptr;
        if (configs != nullptr)
            XFree(configs);
        if (count > 0)
            return opened;
        if (opened != nullptr)
            XCloseDisplay(opened);
        return static_cast<Display*>(nullptr);
    }();
    return display;
}

// The samples of the GLX configuration whose visual the window has; -1 when no configuration
// has it.
int GetGlxSamplesOfWindow(Window window)
{
    Display* display = GetGlxDisplay();
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return -1;
    const VisualID visual = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
    int samples = -1;
    for (int i = 0; i < count && samples < 0; ++i) {
        int id = 0;
        if (glXGetFBConfigAttrib(display, configs[i], GLX_VISUAL_ID, &id) == Success && static_cast<VisualID>(id) == visual)
            glXGetFBConfigAttrib(display, configs[i], GLX_SAMPLES, &samples);
    }
    XFree(configs);
    return samples;
}

struct CPlace {
    int x;
    int y;
    int width;
    int height;
    bool shown;
    bool operator==(const CPlace&) const = default;
};

CPlace GetPlace(const X11Tests::CX11TestHost& host, Window window)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(host.GetDisplay(), window, &attributes) == 0)
        return CPlace{-1, -1, -1, -1, false};
    return CPlace{attributes.x, attributes.y, attributes.width, attributes.height, attributes.map_state == IsViewable};
}

// Counts the scenes it draws.
class CCountingView : public Zorvik::GUI::OpenGL::COpenGLWidget {
public:
    int scenes = 0;

protected:
    void DrawScene() override
    {
        ++scenes;
        COpenGLWidget::DrawScene();
    }
};

class OpenGLViewInX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_host.GetDisplay(), nullptr);
        // Before the editor's connection loads the GL driver, so that it stays loaded.
        GetGlxDisplay();
        m_hostWindow = Platform::AdoptHostWindow(m_host.GetWindowId());
        ASSERT_NE(m_hostWindow, nullptr);
        CTestWidget::RegisterClass();
        ASSERT_TRUE(m_editor.Create(m_hostWindow, 0, 0, 400, 300));
        m_view.SetPosition(C2DPoint(100, 50));
        m_view.SetSize(C2DSize(190, 190));
        ASSERT_TRUE(m_view.CreateInWidget(m_editor));
        m_view.SetSize(C2DSize(200, 200));
        m_view.SetDefaultTranslateZ(-6.0f);
        m_view.ResetViewpoint();
    }
    void TearDown() override
    {
        m_view.DestroySystemObject();
        m_editor.DestroySystemObject();
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
        Platform::ReleaseHostWindow(m_hostWindow);
    }

    // The editor's X subwindows (the view's, when it has one).
    std::vector<Window> GetEditorChildren() const { return m_host.GetChildren(m_host.GetEditorWindow()); }

    X11Tests::CX11TestHost m_host{400, 300};
    Platform::HWND m_hostWindow = nullptr;
    CTestWidget m_editor;
    CCountingView m_view;
};

TEST_F(OpenGLViewInX11, TheTestSceneShowsInTheHostsWindow)
{
    // The cube's front face is red, right of the view's middle; outside the view the editor's
    // own pixels stay as they were.
    EXPECT_TRUE(X11Tests::PumpUntil([&] {
        const Window shown = m_host.GetEditorWindow();
        return m_host.GetPixel(shown, 100 + 150, 50 + 100) == 0xFF0000 && m_host.GetPixel(shown, 100 + 100, 50 + 5) == 0;
    }));
}

TEST_F(OpenGLViewInX11, TheViewIsARealGlxSubwindowWithTheMultisampledVisual)
{
    if (GetGlxDisplay() == nullptr)
        GTEST_SKIP() << "the X server has no GLX: GL windows are drawn into the editor's pixels";
    ASSERT_TRUE(X11Tests::PumpUntil([&] { return GetEditorChildren().size() == 1; }));
    const Window subwindow = GetEditorChildren().front();
    // The view asked for multisampling: the visual is that of the configuration with the most
    // samples the server offers, chosen before the window was made.
    const std::vector<int> offered = [&] {
        std::vector<int> counts;
        for (int samples : {2, 4}) {
            const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_DOUBLEBUFFER, True, GLX_SAMPLE_BUFFERS, 1,
                                      GLX_SAMPLES, samples, None};
            int count = 0;
            GLXFBConfig* configs = glXChooseFBConfig(GetGlxDisplay(), DefaultScreen(GetGlxDisplay()), attributes, &count);
            if (configs != nullptr)
                XFree(configs);
            if (count > 0)
                counts.push_back(samples);
        }
        return counts;
    }();
    EXPECT_EQ(GetGlxSamplesOfWindow(subwindow), offered.empty() ? 0 : offered.back());
    const Platform::HDC dc = Platform::GetDC(m_view.GetSystemObject());
    EXPECT_EQ(Platform::GetPixelFormat(dc) > 1, !offered.empty());
    Platform::ReleaseDC(m_view.GetSystemObject(), dc);
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return GetPlace(m_host, subwindow) == CPlace{100, 50, 200, 200, true}; }));
    // The GL draws into the subwindow itself.
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return m_host.GetPixel(subwindow, 150, 100) == 0xFF0000; }));

    // The subwindow follows the view's place, size and visibility; it goes with the view.
    struct CStep {
        const char* what;
        std::function<void()> change;
        CPlace expected;
    };
    const CStep steps[] = {
        {"moved", [&] { m_view.SetPosition(C2DPoint(20, 30)); }, CPlace{20, 30, 200, 200, true}},
        {"sized", [&] { m_view.SetSize(C2DSize(120, 80)); }, CPlace{20, 30, 120, 80, true}},
        {"hidden", [&] { m_view.Show(false); }, CPlace{20, 30, 120, 80, false}},
        {"shown", [&] { m_view.Show(true); }, CPlace{20, 30, 120, 80, true}},
        {"editor hidden", [&] { m_editor.Show(false); }, CPlace{20, 30, 120, 80, false}},
        {"editor shown", [&] { m_editor.Show(true); }, CPlace{20, 30, 120, 80, true}},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_TRUE(X11Tests::PumpUntil([&] { return GetPlace(m_host, subwindow) == step.expected; }));
    }
    // A resized view draws at its new size: the cube's front is red again at three quarters of
    // the width, half the height.
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return m_host.GetPixel(subwindow, 90, 40) == 0xFF0000; }));
    // A right click on the subwindow reaches the view, which goes back to its default viewpoint.
    m_view.SetTranslateZ(-8.0f);
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    ASSERT_TRUE(XTranslateCoordinates(m_host.GetDisplay(), subwindow, DefaultRootWindow(m_host.GetDisplay()), 60, 40,
                                      &rootX, &rootY, &child));
    m_host.Click(rootX, rootY, 3);
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return m_view.GetTranslateZ() == -6.0f; }));
    m_view.DestroySystemObject();
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return GetEditorChildren().empty(); }));
}

} // namespace

namespace {

// A view larger than the pane it lies in shows only inside the pane, as a child window is
// clipped by its parent.
TEST_F(OpenGLViewInX11, TheSubwindowShowsOnlyWithinTheViewsParents)
{
    if (GetGlxDisplay() == nullptr)
        GTEST_SKIP() << "the X server has no GLX: GL windows are drawn into the editor's pixels";
    m_view.DestroySystemObject();
    CTestWidget pane;
    ASSERT_TRUE(pane.Create(m_editor.GetSystemObject(), 50, 50, 100, 100));
    Zorvik::GUI::OpenGL::COpenGLWidget view;
    view.SetPosition(C2DPoint(50, 50));
    view.SetSize(C2DSize(90, 90));
    ASSERT_TRUE(view.CreateInWidget(pane));
    // The view sets its projection when it is sized.
    view.SetSize(C2DSize(100, 100));
    view.SetDefaultTranslateZ(-6.0f);
    view.ResetViewpoint();
    ASSERT_TRUE(X11Tests::PumpUntil([&] { return GetEditorChildren().size() == 1; }));
    const Window subwindow = GetEditorChildren().front();
    const auto shape = [&] {
        int count = 0;
        int ordering = 0;
        XRectangle* rectangles
            = XShapeGetRectangles(m_host.GetDisplay(), subwindow, ShapeBounding, &count, &ordering);
        std::vector<CPlace> found;
        for (int i = 0; i < count; ++i)
            found.push_back(CPlace{rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height, true});
        if (rectangles != nullptr)
            XFree(rectangles);
        return found;
    };
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return shape() == std::vector<CPlace>{CPlace{0, 0, 50, 50, true}}; }));
    // The cube's red front lies outside the pane: the editor's own pixels show there.
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return m_host.IsShown(subwindow); }));
    EXPECT_NE(m_host.GetPixel(m_host.GetEditorWindow(), 100 + 75, 100 + 50), 0xFF0000u);
    // Inside the pane again, all of it shows.
    view.SetPosition(C2DPoint(0, 0));
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return shape() == std::vector<CPlace>{CPlace{0, 0, 100, 100, true}}; }));
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return m_host.GetPixel(subwindow, 75, 50) == 0xFF0000; }));
    view.DestroySystemObject();
    pane.DestroySystemObject();
}

} // namespace

namespace {

// A host drawing its own interface with GLX keeps its context current on the thread that calls
// the editor: after the view painted, that context is current again with both its drawables.
TEST_F(OpenGLViewInX11, TheHostsGlxContextIsCurrentAgainAfterTheViewPainted)
{
    Display* display = GetGlxDisplay();
    if (display == nullptr)
        GTEST_SKIP() << "the X server has no GLX";
    const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    ASSERT_NE(configs, nullptr);
    const GLXFBConfig config = configs[0];
    XFree(configs);
    const int size[] = {GLX_PBUFFER_WIDTH, 8, GLX_PBUFFER_HEIGHT, 8, None};
    const GLXPbuffer draw = glXCreatePbuffer(display, config, size);
    const GLXPbuffer read = glXCreatePbuffer(display, config, size);
    const GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(glXMakeContextCurrent(display, draw, read, context));

    const int before = m_view.scenes;
    Platform::InvalidateRect(m_view.GetSystemObject(), nullptr, false);
    ASSERT_TRUE(X11Tests::PumpUntil([&] { return m_view.scenes > before; }));
    EXPECT_EQ(glXGetCurrentContext(), context);
    EXPECT_EQ(glXGetCurrentDisplay(), display);
    EXPECT_EQ(glXGetCurrentDrawable(), draw);
    EXPECT_EQ(glXGetCurrentReadDrawable(), read);
    // The view drew with its own context meanwhile.
    if (!GetEditorChildren().empty()) {
        EXPECT_TRUE(X11Tests::PumpUntil([&] { return m_host.GetPixel(GetEditorChildren().front(), 150, 100) == 0xFF0000; }));
    }

    glXMakeContextCurrent(display, None, None, nullptr);
    glXDestroyContext(display, context);
    glXDestroyPbuffer(display, draw);
    glXDestroyPbuffer(display, read);
}

} // namespace

namespace {

// The GL subwindow follows when the real window that holds it changes: the editor taken into a
// top-level window of ours (its own X window then stays behind, unmapped), that top-level turned
// into a popup (its X window made again, which would destroy the subwindow with it), and the
// editor back in the host's window.
TEST_F(OpenGLViewInX11, TheSubwindowFollowsWhenTheWindowHoldingItIsMadeAgain)
{
    if (GetGlxDisplay() == nullptr)
        GTEST_SKIP() << "the X server has no GLX: GL windows are drawn into the editor's pixels";
    ASSERT_TRUE(X11Tests::PumpUntil([&] { return GetEditorChildren().size() == 1; }));
    CTestWidget frame;
    // Beside the host's window: a window over it would hide what the server's picture shows.
    ASSERT_TRUE(frame.Create(nullptr, 450, 10, 420, 330, Platform::WS_VISIBLE));
    Display* display = m_host.GetDisplay();
    // Our X window showing the frame (viewable, of its client's size) or the editor's, and
    // whether the view's subwindow shows the cube's red in it. The grab keeps the windows from
    // going between the questions.
    struct CFound {
        Window holder = None;
        bool viewShown = false;
    };
    const auto find = [&](bool inFrame) {
        CFound found;
        Platform::RECT client;
        Platform::GetClientRect(frame.GetSystemObject(), &client);
        XGrabServer(display);
        for (Window w : inFrame ? m_host.GetChildren(DefaultRootWindow(display)) : std::vector<Window>{m_host.GetEditorWindow()}) {
            XWindowAttributes a;
            if (w != None && XGetWindowAttributes(display, w, &a) != 0 && a.map_state == IsViewable
                && (!inFrame || (a.width == client.right && a.height == client.bottom)))
                found.holder = w;
        }
        for (Window w : found.holder != None ? m_host.GetChildren(found.holder) : std::vector<Window>{}) {
            if (GetPlace(m_host, w) == CPlace{100, 50, 200, 200, true} && m_host.GetPixel(w, 150, 100) == 0xFF0000)
                found.viewShown = true;
        }
        XUngrabServer(display);
        XFlush(display);
        return found;
    };

    Platform::SetParent(m_editor.GetSystemObject(), frame.GetSystemObject());
    CFound found;
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return (found = find(true)).viewShown; })) << "in the top-level window";
    const Window topLevel = found.holder;

    Platform::SetWindowLongPtr(frame.GetSystemObject(), Platform::GWL_STYLE, Platform::WS_POPUP | Platform::WS_VISIBLE);
    Platform::SetWindowPos(frame.GetSystemObject(), nullptr, 0, 0, 0, 0,
                           Platform::SWP_NOMOVE | Platform::SWP_NOSIZE | Platform::SWP_NOZORDER | Platform::SWP_FRAMECHANGED);
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return (found = find(true)).viewShown && found.holder != topLevel; }))
        << "in the popup's new X window";

    // The frame goes too (a popup of ours may lie over the host's window, hiding the view).
    Platform::SetParent(m_editor.GetSystemObject(), m_hostWindow);
    frame.DestroySystemObject();
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return find(false).viewShown; })) << "back in the editor's X window";
}

} // namespace
