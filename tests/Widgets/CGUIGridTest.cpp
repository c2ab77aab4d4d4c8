/*
 * Checks which lines a grid paints by drawing onto a recording surface and comparing its log as
 * text. An entry holds a colour letter, a bar for a vertical or a dash for a horizontal line, and
 * the pixel, so R|10 is a red vertical line at x = 10. Entries keep the paint order, so the tests
 * fix the order of lines as well as their places. Positions span the size less one pixel, 99 for a
 * grid of 100, and the y axis counts up from the bottom.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIGrid.h"

#include "NotificationCounter.h"
#include "Widgets/RecordingSurface.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DSize;
using Zorvik::DataModel::Objects::CParamInfo;

namespace {

// A 100 x 100 grid over two real axes from 0 to 1, defaults at 0: main lines red, origin lines
// blue, subdivisions green.
struct Grid {
    Grid()
    {
        graphics().SetColor(Zorvik::Graphics::CRGBColor(255, 0, 0));
        graphics().SetOriginColor(Zorvik::Graphics::CRGBColor(0, 0, 255));
        graphics().SetSubdivColor(Zorvik::Graphics::CRGBColor(0, 255, 0));
        graphics().SetSize(C2DSize(100, 100));
    }
    CGridGraphics& graphics() { return widget.GetGridGraphics(); }
    // The lines of one paint, in order.
    std::string Lines()
    {
        CRecordingSurface surface(graphics().GetSize());
        graphics().Draw(surface);
        return surface.log;
    }

    // The widget is given pointers to both descriptions, so they are declared before it and
    // destroyed after it. Tests change them after construction and expect the next paint to
    // follow.
    CParamInfo xInfo{2, 0, 1};
    CParamInfo yInfo{2, 0, 1};
    CGUIGrid widget{&xInfo, &yInfo};
};

} // namespace

TEST(CGUIGrid, MainLinesAreSummedFromTheOriginWhichIsDrawnLast)
{
    Grid grid;
    grid.graphics().SetYEnabled(false);
    grid.widget.GetXConfig().SetPositionsCount(11);
    // Positions lie 9.9 pixels apart, and 0.5 is added before truncation: 9.9 becomes 10.4 and so
    // 10, while 59.4 becomes 59.9 and so 59.
    EXPECT_EQ(grid.Lines(), "R|10 R|20 R|30 R|40 R|50 R|59 R|69 R|79 R|89 R|99 B|0");

    grid.graphics().SetXSubdivCount(4);
    // Four subdivisions cut 9.9 pixels into five parts of 1.98. The rounded offsets 2, 4, 6 and 8
    // are taken off the pixel of the main line that follows, hence 8, 6, 4, 2 before 10. Fifty
    // characters cover two whole groups and the start of the third.
    EXPECT_EQ(grid.Lines().substr(0, 50), "G|8 G|6 G|4 G|2 R|10 G|18 G|16 G|14 G|12 R|20 G|28")
        << "offsets truncated from 1.98, 3.96, 5.94 and 7.92 + 0.5";
}

TEST(CGUIGrid, EachAxisDrawsByItsCountAndItsSwitch)
{
    struct Case {
        const char* what;
        int xCount;
        int yCount;
        bool yEnabled;
        double yDefault;
        const char* lines;
    };
    // A y origin of 0.5 lies 49.5 pixels above the bottom, rounded to 50, so its line is at 99 -
    // 50 = 49. Horizontal lines come before vertical ones, and the y origin line precedes its main
    // lines, unlike the x origin line.
    const Case cases[] = {
        {"one x position: the origin line only", 1, 1, true, 0.0, "B|0"},
        {"y off: nothing horizontal", 3, 3, false, 0.0, "R|50 R|99 B|0"},
        {"y origin in the middle, before its main lines", 1, 3, true, 0.5, "B-49 R-0 R-99 B|0"},
        {"y from the bottom, upward", 1, 3, true, 0.0, "B-99 R-49 R-0 B|0"},
    };
    for (const Case& c : cases) {
        Grid grid;
        grid.yInfo.SetDefaultValue(c.yDefault);
        grid.widget.GetXConfig().SetPositionsCount(c.xCount);
        grid.widget.GetYConfig().SetPositionsCount(c.yCount);
        grid.graphics().SetYEnabled(c.yEnabled);
        EXPECT_EQ(grid.Lines(), c.lines) << c.what;
    }
}

TEST(CGUIGrid, AnAxisWithoutADescriptionDrawsNothing)
{
    // Without descriptions there are no positions at all, so even the origin line is left out.
    CGUIGrid widget(nullptr, nullptr);
    widget.GetGridGraphics().SetSize(C2DSize(100, 100));
    CRecordingSurface surface(C2DSize(100, 100));
    widget.GetGridGraphics().Draw(surface);
    EXPECT_EQ(surface.log, "");
}

TEST(CGUIGrid, AnOriginZoomedOutsideStillPlacesTheLinesWithSubdivisionsToBothEdges)
{
    Grid grid;
    grid.graphics().SetYEnabled(false);
    grid.widget.GetXConfig().SetPositionsCount(11);
    grid.widget.GetXConfig().SetZoom(2);
    grid.widget.GetXConfig().SetOffset(0.47);
    // The group before 13 loses its third line, which would be at -2. The main line beyond the
    // edge would be at 112, and of its subdivisions at 107, 102 and 97 only the last fits. No blue
    // line appears because the origin is out of view.
    grid.graphics().SetXSubdivCount(3);
    // The origin at -0.47, six visible positions 0.2 apart: main lines at 0.13, 0.33, ... and
    // subdivisions 5, 10 and 15 pixels before each, and before 1.13 beyond the edge.
    EXPECT_EQ(grid.Lines(), "G|8 G|3 R|13 G|28 G|23 G|18 R|33 G|47 G|42 G|37 R|52 G|67 G|62 G|57 R|72 "
                            "G|87 G|82 G|77 R|92 G|97");
}

TEST(CGUIGrid, PositionsCloserThanAPixelGiveOneLinePerColumn)
{
    Grid grid;
    grid.graphics().SetYEnabled(false);
    grid.xInfo.SetType(1);
    // Ten million steps over 99 pixels put about a hundred thousand positions in a column, so a
    // stroke for each of them would fail the check for duplicates below.
    grid.xInfo.SetMax(1e7);
    grid.graphics().SetXSubdivCount(1000);
    CRecordingSurface surface(C2DSize(100, 100));
    grid.graphics().Draw(surface);
    std::istringstream lines(surface.log);
    std::set<std::string> columns;
    // The colour letter is cut off first, so a subdivision and a main line in the same column
    // count as a duplicate.
    for (std::string line; lines >> line;)
        EXPECT_TRUE(columns.insert(line.substr(1)).second) << "twice: " << line;
    EXPECT_EQ(columns.size(), 100u) << "the origin's column has the origin line alone";

    // Subdivisions are switched off because the stroke count below would include them. A zoom of
    // 1e6 over 1e7 steps then puts neighbours a tenth of the width apart, which fits eleven lines
    // from edge to edge.
    grid.graphics().SetXSubdivCount(0);
    grid.widget.GetXConfig().SetZoom(1e6);
    grid.widget.GetXConfig().SetOffset(0.9);
    CRecordingSurface zoomed(C2DSize(100, 100));
    grid.graphics().Draw(zoomed);
    EXPECT_EQ(zoomed.strokes, 11) << "steps of 9.9 pixels from 0 to 99, the origin nearly a million widths away";
}

TEST(CGUIGrid, SubdivisionsCloserThanAPixelStayWithinTheWidget)
{
    Grid grid;
    grid.graphics().SetYEnabled(false);
    grid.widget.GetXConfig().SetPositionsCount(3);
    grid.graphics().SetXSubdivCount(1000000000);
    CRecordingSurface surface(C2DSize(100, 100));
    grid.graphics().Draw(surface);
    // The bound keeps the cost tied to the width and not to the billion subdivisions. The first
    // offset rounds to 0, so the walk back starts in column 50, that of the main line itself.
    EXPECT_LT(surface.strokes, 2 * 100);
    EXPECT_EQ(surface.log.substr(0, 19), "G|50 G|49 G|48 G|47");
}

TEST(CGUIGrid, ZoomsAndSizesRaiseTheExtraPixelsEvent)
{
    Grid grid;
    CNotificationCounter extraPixels;
    grid.graphics().GetExtraPixelsChangedEvent().AddListener(&extraPixels);
    grid.widget.GetXConfig().SetZoom(2);
    // The extra pixels are the size times (zoom - 1): 100 x 1 here, and 40 x 0.5 = 20 once the
    // height has shrunk.
    EXPECT_EQ(grid.graphics().GetXExtraPixels(), 100.0);
    grid.widget.GetYConfig().SetZoom(1.5);
    grid.graphics().SetSize(C2DSize(100, 40));
    EXPECT_EQ(grid.graphics().GetYExtraPixels(), 20.0);
    // Two zooms and one resize give one notification each.
    EXPECT_EQ(extraPixels.count, 3);
    // The counter is destroyed before the grid, so it has to leave the event first.
    grid.graphics().GetExtraPixelsChangedEvent().RemoveListener(&extraPixels);
}

TEST(CGUIGrid, AGridOnePixelWideEndsItsWalkAtOnce)
{
    Grid grid;
    grid.graphics().SetYEnabled(false);
    // The travel is 1 - 1 = 0 pixels, so a step has no length and a loop waiting to reach the far
    // edge would not advance.
    grid.graphics().SetSize(C2DSize(1, 100));
    grid.widget.GetXConfig().SetPositionsCount(11);
    EXPECT_EQ(grid.Lines(), "B|0") << "every position lies on pixel 0";
}
