// This program registers no OpenGL support, as a program that does not link it.
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/Core/IMessageLog.h"

namespace {

using View3DWithoutOpenGL = CSkinBuildFixture;

TEST_F(View3DWithoutOpenGL, EachElementIsSkippedWithAWarningAndTheSkinBuilds)
{
    ASSERT_TRUE(Build(R"(<SKIN><VIEW_3D id="view" width="50" height="50"><GRID_3D><COLOR_SURFACE_3D/></GRID_3D>
        <XY_CURVES_3D/></VIEW_3D><svg width="20" height="20"><rect width="20" height="20" fill="#ff0000"/></svg>
        </SKIN>)"));
    // One warning for each 3-D element, the nested ones included: VIEW_3D, GRID_3D,
    // COLOR_SURFACE_3D and XY_CURVES_3D.
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageWarning), 4);
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageWarning, "VIEW_3D: 3-D views are not available here; the element is skipped."));
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageError), 0);
    // The picture is 20 x 20, so this point is red only if it starts at the corner and no 50 x 50
    // space was kept for the view.
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u) << "the picture takes the place nothing took";
}

} // namespace
