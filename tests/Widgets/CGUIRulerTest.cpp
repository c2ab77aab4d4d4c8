/*
 * Paints a ruler onto a surface that records the label texts and their points instead of pixels,
 * and compares that record with an expected string. The fixture joins a parameter description, the
 * widget and its graphics; a test sets the range, zoom, margin or orientation first and then takes
 * one paint with Labels(). Labels run from the default upward and then from it downward, so the
 * expected strings fix the drawing order too.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIRuler.h"

#include "Widgets/RecordingSurface.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DSize;
using Zorvik::DataModel::Objects::CParamInfo;

namespace {

// A 101 x 20 ruler over a real axis from 0 to 1 with its default at 0, five positions, its
// labels the bare values with two decimals.
struct Ruler {
    explicit Ruler(C2DSize size = {101, 20})
    {
        widget.GetConfig().SetPositionsCount(5);
        graphics().GetLabelTextViewer().GetFormatter().SetNumberFormat("%.2f");
        graphics().GetLabelTextViewer().GetFormatter().SetTextTemplate("{value}");
        graphics().SetCentered(false);
        graphics().SetSize(size);
    }
    CGUIRulerGraphics& graphics() { return widget.GetRulerGraphics(); }
    // The labels of one paint in drawing order, each with the point it starts at.
    std::string Labels()
    {
        CRecordingSurface surface(graphics().GetSize());
        graphics().Draw(surface);
        return surface.log;
    }

    CParamInfo info{2, 0, 1};
    CGUIRuler widget{&info};
};

} // namespace

TEST(CGUIRuler, LabelsArePlacedFromTheDefaultOutward)
{
    struct Case {
        const char* what;
        double defaultValue;
        double zoom;
        double offset;
        int positionsCount;
        const char* labels;
    };
    // In the third case the view starts at 0.4 * (1 - 1/2) = 0.2 and spans 0.5, so the default
    // lands at (0.5 - 0.2) / 0.5 = 0.6, pixel 60. The value 0.125 would fall at -0.15 and gets no
    // label.
    const Case cases[] = {
        {"default at 0", 0.0, 1, 0, 5, "0.00@0,0 0.25@25,0 0.50@50,0 0.75@75,0 1.00@100,0"},
        {"default in the middle", 0.5, 1, 0, 5, "0.50@50,0 0.75@75,0 1.00@100,0 0.25@25,0 0.00@0,0"},
        // Nine positions zoomed twice show five, the default at 0.6: 1.1 is below the limit
        // 1 + 0.25 / 2 and labelled beyond the end, and neither end has a label.
        {"an origin off the ends' grid", 0.5, 2, 0.4, 9,
         "0.50@60,0 0.62@85,0 0.75@110,0 0.38@35,0 0.25@10,0"},
        {"one position", 0.0, 1, 0, 1, ""},
    };
    for (const Case& c : cases) {
        Ruler ruler;
        ruler.info.SetDefaultValue(c.defaultValue);
        ruler.widget.GetConfig().SetPositionsCount(c.positionsCount);
        ruler.widget.GetConfig().SetZoom(c.zoom);
        ruler.widget.GetConfig().SetOffset(c.offset);
        EXPECT_EQ(ruler.Labels(), c.labels) << c.what;
    }
}

TEST(CGUIRuler, MarginsAndCentringMoveTheLabels)
{
    Ruler ruler;
    // Ten pixels go at either end; 80 remain between the first and last position, 20 for each of
    // the four steps.
    ruler.graphics().SetMargin(10);
    EXPECT_EQ(ruler.Labels(), "0.00@10,0 0.25@30,0 0.50@50,0 0.75@70,0 1.00@90,0");

    ruler.graphics().SetMargin(0);
    ruler.graphics().SetCentered(true);
    const std::string labels = ruler.Labels();
    // One half serves all five labels, so the expectation holds only while their four-character
    // texts share the same half width.
    const int half = ruler.graphics().GetLabelDrawer().GetSize().width / 2;
    ASSERT_GT(half, 0);
    EXPECT_EQ(labels, "0.00@" + std::to_string(-half) + ",0 0.25@" + std::to_string(25 - half) + ",0 0.50@" +
                          std::to_string(50 - half) + ",0 0.75@" + std::to_string(75 - half) + ",0 1.00@" +
                          std::to_string(100 - half) + ",0");
}

TEST(CGUIRuler, AVerticalRulerLabelsUpwardHangingBelowOrCentredOnThePositions)
{
    Ruler ruler({30, 101});
    ruler.graphics().SetVertical(true);
    // A height of 101 leaves 100 pixels between the ends, so a value v is at 101 - 100 * v: 0.25
    // gives 76.
    EXPECT_EQ(ruler.Labels(), "0.00@0,101 0.25@0,76 0.50@0,51 0.75@0,26 1.00@0,1");
    ruler.graphics().SetCentered(true);
    const std::string labels = ruler.Labels();
    const int half = ruler.graphics().GetLabelDrawer().GetSize().height / 2;
    ASSERT_GT(half, 0);
    // With the default at 0 the label of 1 is drawn last, so it is what follows the last space.
    EXPECT_EQ(labels.substr(labels.rfind(' ') + 1), "1.00@0," + std::to_string(1 - half));
}

TEST(CGUIRuler, WithoutADescriptionNothingIsDrawn)
{
    CGUIRuler widget;
    // A real size, so that an empty area is not the reason for an empty log.
    widget.GetRulerGraphics().SetSize(C2DSize(101, 20));
    CRecordingSurface surface(C2DSize(101, 20));
    widget.GetRulerGraphics().Draw(surface);
    EXPECT_EQ(surface.log, "");
}

TEST(CGUIRuler, APaintDrawsAtMostOneLabelPerPixelAndNoneFarOutside)
{
    Ruler ruler;
    ruler.info.SetType(1);
    // Unit steps now lie 100 / 1e7 pixels apart, so a great many positions share a pixel.
    ruler.info.SetMax(1e7);
    std::istringstream labels(ruler.Labels());
    std::set<std::string> places;
    for (std::string label; labels >> label;)
        EXPECT_TRUE(places.insert(label.substr(label.find('@'))).second) << "twice: " << label;
    EXPECT_EQ(places.size(), 101u) << "0 .. 100";

    // A step is now 100 * 1e6 / 1e7 = 10 pixels; -100 to 100 in tens makes the 21 labels.
    ruler.widget.GetConfig().SetZoom(1e6);
    ruler.widget.GetConfig().SetOffset(0.9);
    std::istringstream zoomed(ruler.Labels());
    int count = 0;
    for (std::string label; zoomed >> label;)
        ++count;
    EXPECT_EQ(count, 21) << "ten pixels apart from a ruler's length before its start to its end, the origin "
                            "nearly a million widths away";
}

TEST(CGUIRuler, FitHeightToTextTakesTheLabelHeight)
{
    Ruler ruler({101, 0});
    ruler.graphics().FitHeightToText();
    EXPECT_EQ(ruler.graphics().GetSize().width, 101);
    // Guards the comparison below, which two zero heights would pass as well.
    EXPECT_GT(ruler.graphics().GetSize().height, 5);
    EXPECT_EQ(ruler.graphics().GetSize().height, ruler.graphics().GetLabelDrawer().GetSize().height);
}
