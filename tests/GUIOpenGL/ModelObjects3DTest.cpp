// The surface, grid and curve objects, read back through GL's feedback mode: every vertex
// they emit, in window coordinates of a unit-cube projection, with its colour.
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/GUI/OpenGL/C3DColorSurface.h"
#include "Zorvik/GUI/OpenGL/C3DGrid.h"
#include "Zorvik/GUI/OpenGL/C3DXYZCurves.h"
#include "Zorvik/Math/CConstantBinaryFunction.h"
#include "Zorvik/Math/CConstantFunction.h"

#include "Platform/Win32/TestWindow.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/GL/WGL.h"
#include "Platform/Gdi/Gdi.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zorvik::DataModel;
using Zorvik::Graphics::CRGBColor;

// Follows the order of the seven floats that GL_3D_COLOR feedback writes per vertex: position,
// then colour. The depth is a window depth from 0 to 1, which ObjectZ turns back into an object z.
struct CFedVertex {
    float x, y, depth, red, green, blue, alpha;
};
// Polygon vertices are joined into one list without marks between polygons; lineVertices holds two
// entries for each counted line.
struct CFeedback {
    std::vector<CFedVertex> polygonVertices;
    int lines = 0;
    std::vector<CFedVertex> lineVertices;
};

// A GL context on a 100 by 100 window; object coordinates 0 to 1 fill it, depth -10 to 10.
class ModelObjects3DTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = windowClass.Create(&log, nullptr, Platform::WS_VISIBLE, Platform::RECT{0, 0, 100, 100});
        dc = Platform::GetDC(window);
        Platform::PIXELFORMATDESCRIPTOR descriptor;
        Platform::SetPixelFormat(dc, Platform::ChoosePixelFormat(dc, &descriptor), &descriptor);
        ASSERT_TRUE(Platform::wglMakeCurrent(dc, SharedContext(dc)));
        // The surface leaves its polygon mode set.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        // The context is shared by the tests, so its matrices still hold the previous test's
        // values and are set afresh.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override
    {
        // Releases the context without deleting it, because the next test makes the same one
        // current on its own window.
        Platform::wglMakeCurrent(nullptr, nullptr);
        Platform::ReleaseDC(window, dc);
        Platform::DestroyWindow(window);
    }

    // Draws the object in feedback mode, where GL writes the transformed and clipped primitives
    // into a buffer instead of rasterising them, then walks the buffer token by token and sorts
    // the vertices into polygons and lines.
    CFeedback Feed(Zorvik::GUI::OpenGL::I3DObject& object)
    {
        std::vector<float> buffer(1 << 20);
        // GL requires the buffer to be named before feedback mode is entered.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        object.Draw();
        // Leaving feedback mode returns the number of floats written, or a negative number if the
        // buffer overflowed. In that case the loop below does not run and the result stays empty.
        const int count = glRenderMode(GL_RENDER);
        CFeedback fed;
        // Advances the caller's index past the vertex, so successive calls read successive
        // vertices.
        auto vertex = [&](int& i) {
            CFedVertex v{buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]};
            i += 7;
            return v;
        };
        for (int i = 0; i < count;) {
            const auto token = static_cast<GLenum>(buffer[i++]);
            if (token == GL_POLYGON_TOKEN) {
                // A polygon token is followed by its vertex count. A quad thus takes 1 + 1 + 4 * 7
                // = 30 floats.
                const int n = static_cast<int>(buffer[i++]);
                for (int k = 0; k < n; ++k)
                    fed.polygonVertices.push_back(vertex(i));
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                // The reset token marks a segment at which the line stipple restarts; it carries
                // two vertices like the plain one, so both count as one line.
                ++fed.lines;
                fed.lineVertices.push_back(vertex(i));
                fed.lineVertices.push_back(vertex(i));
            } else if (token == GL_POINT_TOKEN) {
                // Read only to step over the point's seven floats.
                vertex(i);
            } else {
                ++i;
            }
        }
        return fed;
    }
    // Mesa keeps memory of the feedback mode until the end of the context that used it, past
    // its deletion: one context serves every test and stays.
    static Platform::HGLRC SharedContext(Platform::HDC dc)
    {
        // Created on the first test's DC and later made current on other windows; this relies on
        // SetUp choosing the same pixel format each time.
        static const Platform::HGLRC context = Platform::wglCreateContext(dc);
        return context;
    }
    // The object z of a window depth under the projection above.
    static float ObjectZ(float depth) { return -(2.0f * depth - 1.0f) * 10.0f; }

    Platform::Headless::CHeadlessDriver driver;
    PlatformTests::CTestWindowClass windowClass{"ModelObjects3DTestWindow"};
    PlatformTests::CWindowLog log;
    Platform::HWND window = nullptr;
    Platform::HDC dc = nullptr;
};

TEST_F(ModelObjects3DTest, ASurfaceAboveItsRangeIsDrawnAtItsHeightInTheHighColour)
{
    Objects::CCaptureSurface surface(new Zorvik::Math::CConstantBinaryFunction(1.5));
    surface.GetWritableInfo().SetXInfo(Objects::CParamInfo(2, 0.0, 1.0, 0.0));
    surface.GetWritableInfo().SetYInfo(Objects::CParamInfo(2, 0.0, 1.0, 0.0));
    surface.GetWritableInfo().SetZInfo(Objects::CParamInfo(2, 0.0, 1.0, 0.0));
    GUIWidgets::C3DColorSurface object(&surface);
    // Three positions along x and three along y make a mesh of 2 by 2 quads.
    object.GetSurfaceViewer().GetXConfig().SetPositionsCount(3);
    object.GetSurfaceViewer().GetYConfig().SetPositionsCount(3);
    object.SetHighColor(CRGBColor(0, 0, 255));
    object.SetOpacity(0.5f);
    const CFeedback fed = Feed(object);
    ASSERT_FALSE(fed.polygonVertices.empty());
    for (const CFedVertex& v : fed.polygonVertices) {
        // The height 1.5 lies above the z range of 0 to 1 and must not be cut to it. Its window
        // depth is 0.425, and -(2 * 0.425 - 1) * 10 gives 1.5 again.
        EXPECT_NEAR(ObjectZ(v.depth), 1.5f, 1e-3);
        EXPECT_NEAR(v.blue, 1.0f, 1e-3);
        EXPECT_NEAR(v.red + v.green, 0.0f, 1e-3);
        EXPECT_NEAR(v.alpha, 0.5f, 1e-3) << "the opacity";
    }

    object.SetDrawStyle(GUIWidgets::C3DColorSurface::kWireframe);
    // Edges shared by neighbouring quads are counted twice: 16 lines, where a mesh without repeats
    // would have 12.
    EXPECT_EQ(Feed(object).lines, 4 * 4) << "the outline of each of the four quads";
}

TEST_F(ModelObjects3DTest, GridLinesFromADefaultAtTheStartGoUpwardOnly)
{
    Objects::CParamInfo axis(2, 0.0, 1.0, 0.0);
    GUIWidgets::C3DGrid grid(&axis, &axis, &axis);
    for (auto* config : {&grid.GetXAxis(), &grid.GetYAxis(), &grid.GetZAxis()})
        config->SetPositionsCount(3);
    const CFeedback fed = Feed(grid);
    // Three axes with three values each and two segments per value make 18 lines.
    EXPECT_EQ(fed.lines, 3 * 3 * 2) << "three values per axis, two segments each";
    for (const CFedVertex& v : fed.lineVertices) {
        // x and y are compared in window pixels; the depth alone is converted back to object
        // units.
        EXPECT_GE(v.x, -0.01f);
        EXPECT_GE(v.y, -0.01f);
        EXPECT_GE(ObjectZ(v.depth), -0.001f);
    }

    for (auto* config : {&grid.GetXAxis(), &grid.GetYAxis(), &grid.GetZAxis()})
        config->SetPositionsCount(1);
    // A single position leaves no segment to draw, so the drawing code must cope with an empty
    // line run.
    EXPECT_EQ(Feed(grid).lines, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "no glEnd without its glBegin";
}

TEST_F(ModelObjects3DTest, CurvesOfTwoPositionsDrawOneSegmentAndOneRibbonQuad)
{
    auto bind = [](Objects::CCaptureCurve& curve) {
        curve.GetWritableInfo().SetXInfo(Objects::CParamInfo(2, 0.0, 1.0, 0.0));
        curve.GetWritableInfo().SetYInfo(Objects::CParamInfo(2, 0.0, 1.0, 0.25));
    };
    Objects::CCaptureCurve x(new Zorvik::Math::CConstantFunction(0.75));
    Objects::CCaptureCurve y(new Zorvik::Math::CConstantFunction(0.75));
    bind(x);
    bind(y);
    GUIWidgets::C3DXYZCurves curves(&x, &y);
    // Two positions are the fewest that give a segment, which makes this the lower edge of the
    // drawing loop.
    curves.SetPositionsCount(2);
    const CFeedback fed = Feed(curves);
    EXPECT_EQ(fed.lines, 1);
    EXPECT_FALSE(fed.polygonVertices.empty()) << "the ribbon quad between the axis and the line";

    GUIWidgets::C3DXYZCurves unbound(&x, nullptr);
    const CFeedback none = Feed(unbound);
    EXPECT_EQ(none.lines, 0) << "a viewer without a curve draws nothing";
    EXPECT_TRUE(none.polygonVertices.empty());
}

} // namespace
