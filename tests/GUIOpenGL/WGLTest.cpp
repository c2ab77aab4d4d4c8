/*
 * Checks the platform's WGL functions on the headless driver, from choosing a pixel format to
 * reading the swapped pixels out of the window. The fixture gives each test a new top-level window
 * and a child whose DC carries the GL drawing. The order matters: the DC needs a pixel format
 * before a context can be created or buffers swapped, and the context must be current before GL
 * draws. The offered sample counts live outside the fixture, so TearDown clears them.
 */
#include "Platform/GL/WGL.h"

#include "Platform/Win32/TestWindow.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

using namespace PlatformTests;

// A top-level window with a GL child at (30, 20), 64 by 48.
class WGLTest : public testing::Test {
protected:
    void SetUp() override
    {
        topLevel = windowClass.Create(&log, nullptr, WS_VISIBLE, RECT{0, 0, 200, 150});
        // The rectangle holds left, top, right and bottom: 94 - 30 = 64 wide and 68 - 20 = 48
        // high.
        child = windowClass.Create(&log, topLevel, WS_CHILD | WS_VISIBLE, RECT{30, 20, 94, 68});
        dc = GetDC(child);
    }
    void TearDown() override
    {
        // The context is released before the DC and the windows it draws on go away.
        wglMakeCurrent(nullptr, nullptr);
        ReleaseDC(child, dc);
        DestroyWindow(topLevel);
        SetOfferedSampleCounts({});
    }

    // Sets the format on the child's DC and creates a context for it, which the caller has to
    // delete. A window takes a format once, so a test can call this for one format only.
    HGLRC MakeContext(int format)
    {
        PIXELFORMATDESCRIPTOR descriptor;
        EXPECT_TRUE(SetPixelFormat(dc, format, &descriptor));
        return wglCreateContext(dc);
    }
    // A format through the multisampling extension, 0 when the driver has none.
    int ChooseMultisampled(int samples)
    {
        auto choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(wglGetProcAddress("wglChoosePixelFormatARB"));
        EXPECT_NE(choose, nullptr);
        // Pairs of attribute and value, ended by a zero. The sample count is a minimum, not an
        // exact demand.
        const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_SUPPORT_OPENGL_ARB, 1, WGL_ACCELERATION_ARB,
                                  WGL_FULL_ACCELERATION_ARB, WGL_COLOR_BITS_ARB, 24, WGL_ALPHA_BITS_ARB, 8,
                                  WGL_DEPTH_BITS_ARB, 16, WGL_STENCIL_BITS_ARB, 0, WGL_DOUBLE_BUFFER_ARB, 1,
                                  WGL_SAMPLE_BUFFERS_ARB, 1, WGL_SAMPLES_ARB, samples, 0, 0};
        const float none[] = {0, 0};
        int format = 0;
        UINT count = 0;
        EXPECT_TRUE(choose(dc, attributes, none, 1, &format, &count));
        // The call succeeds even when no format matches; the count tells the two outcomes apart.
        return count == 1 ? format : 0;
    }

    Headless::CHeadlessDriver driver;
    CTestWindowClass windowClass{"WGLTestWindow"};
    CWindowLog log;
    HWND topLevel = nullptr;
    HWND child = nullptr;
    HDC dc = nullptr;
};

TEST_F(WGLTest, ASwapCopiesWhatTheContextDrewIntoTheTopLevelsPixelsAtTheChildsPlace)
{
    PIXELFORMATDESCRIPTOR descriptor;
    descriptor.nSize = sizeof descriptor;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.cColorBits = 32;
    descriptor.cDepthBits = 32;
    const int format = ChoosePixelFormat(dc, &descriptor);
    ASSERT_EQ(format, 1);
    HGLRC context = MakeContext(format);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetCurrentDC(), dc);
    // The drawing below uses glBegin and the matrix stack, which need a compatibility profile.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).find("Compatibility"), std::string::npos);

    // Fixed function with GLU: red everywhere, a blue square over the left half's bottom.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit equals one pixel of the child, with the origin at the bottom left. The quad covers
    // columns 0 to 31 and GL rows 0 to 23, which are window rows 24 to 47.
    gluOrtho2D(0, 64, 0, 48);
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(32, 0);
    glVertex2f(32, 24);
    glVertex2f(0, 24);
    glEnd();
    // (31, 21) in the top-level window is (1, 1) in the child, just inside its corner.
    EXPECT_EQ(driver.GetWindowPixel(topLevel, 31, 21), 0u) << "nothing shows before the swap";
    ASSERT_TRUE(SwapBuffers(dc));
    EXPECT_EQ(driver.GetWindowPixel(topLevel, 29, 21), 0u) << "left of the child";
    EXPECT_EQ(driver.GetWindowPixel(topLevel, 31, 21), 0xFFFF0000u) << "the child's top left";
    EXPECT_EQ(driver.GetWindowPixel(child, 5, 40), 0xFF0000FFu) << "GL's bottom rows at the window's bottom";
    // The same row as the blue pixel, but column 40 lies right of the quad's edge at 32.
    EXPECT_EQ(driver.GetWindowPixel(child, 40, 40), 0xFFFF0000u);

    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << "deleting the current context releases it";
    EXPECT_FALSE(wglMakeCurrent(dc, context)) << "a deleted context stays dead";
    EXPECT_FALSE(wglDeleteContext(context));
}

TEST_F(WGLTest, MultisampledFormatsFollowTheSampleCountsTheDriverOffers)
{
    struct CCase {
        const char* name;
        std::vector<int> offered;
        int asked;
        int samples; // of the chosen format; -1: none chosen
    };
    // With only 2 samples on offer a request for 4 finds nothing; it does not fall back to 2.
    for (const CCase& c : {CCase{"4 offered, 4 asked", {2, 4}, 4, 4}, CCase{"only 2 offered, 4 asked", {2}, 4, -1},
                           CCase{"only 2 offered, 2 asked", {2}, 2, 2}}) {
        SCOPED_TRACE(c.name);
        SetOfferedSampleCounts(c.offered);
        const int format = ChooseMultisampled(c.asked);
        if (c.samples < 0)
            EXPECT_EQ(format, 0);
        else
            EXPECT_EQ(GetPixelFormatSamples(format), c.samples);
    }
}

TEST_F(WGLTest, AMultisampledContextResolvesIntoTheWindowsPixels)
{
    SetOfferedSampleCounts({2, 4});
    const int format = ChooseMultisampled(4);
    ASSERT_NE(format, 0);
    HGLRC context = MakeContext(format);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(SwapBuffers(dc));
    // The clear gives the four samples of a pixel the same green, so resolving them yields exactly
    // that colour.
    EXPECT_EQ(driver.GetWindowPixel(child, 10, 10), 0xFF00FF00u);
    PIXELFORMATDESCRIPTOR descriptor;
    EXPECT_FALSE(SetPixelFormat(dc, 1, &descriptor)) << "a window's format is set once";
    EXPECT_EQ(GetPixelFormat(dc), format);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

TEST_F(WGLTest, NoContextWithoutAPixelFormat)
{
    // The fixture fetches the DC but sets no format on it, so both calls must fail.
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_FALSE(SwapBuffers(dc));
}

} // namespace
