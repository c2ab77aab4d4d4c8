/*
 * Checks a layout cell that drives a light widget, whose size is that of its 2D graphics. Sizes
 * flow both ways: a layout moves and sizes the widget, and a size set on the graphics comes back
 * to the cell and starts a new layout. Cells count in layout units and the graphics in pixels, two
 * to a unit here.
 */
#include "Zorvik/GUI/CLightWidgetLayoutCell.h"

#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

#include "Layout/TestLayoutCells.h"

#include <gtest/gtest.h>

using namespace Zorvik::Layout;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;
using Zorvik::GUI::CLightWidgetLayoutCell;

namespace {

// root (a fixed group, scaling 2) > a cell over a light widget > a leaf
struct LightWidgetInTree {
    explicit LightWidgetInTree(C2DSize size)
    {
        graphics.SetSize(size);
        root.SetAutoSize(false);
        root.SetScaling(2.0);
        root.AddCell(cell, CLayoutOptions(), 1);
        cell->AddCell(new CTestLeafCell({30, 10}), CLayoutOptions(), 1);
    }

    Zorvik::Graphics::C2DEmptyGraphics graphics{false, true};
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget widget{&graphics, false};
    CCountingGroup root{400, 300, 0, 0, 0, kLayoutVertical};
    // Handed to root by AddCell, so it is not deleted here. Members are destroyed in reverse
    // order, so the widget and the graphics outlive root.
    CLightWidgetLayoutCell* cell = new CLightWidgetLayoutCell(&widget, 0, 0, 0, kLayoutVertical);
};

} // namespace

TEST(CLightWidgetLayoutCell, MovesAndSizesTheWidgetThroughItsGraphicsInDevicePixels)
{
    LightWidgetInTree t({200, 100});
    t.cell->SetOffset({3, 4});
    t.root.EnableLayout(true, true);
    // 200 x 100 pixels at scaling 2 are 100 x 50 units, which leaves (400 - 100) / 2 = 150 units
    // to the left of the cell.
    EXPECT_EQ(t.cell->GetSize(), C2DSize(100, 50));
    EXPECT_EQ(t.graphics.GetSize(), C2DSize(200, 100));
    // Centered in the root's 400 units, 2 pixels each, and moved by the offset.
    EXPECT_EQ(t.widget.GetPosition(), C2DPoint(2 * 150 + 6, 8));
}

TEST(CLightWidgetLayoutCell, AnAutomaticWidthIsTheChildrensAloneAndTheWidgetsOwnSizeChangesRelayout)
{
    LightWidgetInTree t({200, 100});
    t.cell->SetAutoWidth(true);
    t.root.EnableLayout(true, true);
    // The width is the leaf's 30 units, or 60 pixels; the height still follows the graphics, 100 /
    // 2 = 50.
    EXPECT_EQ(t.cell->GetSize(), C2DSize(30, 50)) << "no border";
    EXPECT_EQ(t.graphics.GetSize(), C2DSize(60, 100));

    // Reset so that only the layout started by the resize is counted. The new height is 40 / 2 =
    // 20 units.
    t.root.placeCount = 0;
    t.graphics.SetSize({60, 40}); // the widget resizes itself
    EXPECT_EQ(t.root.placeCount, 1);
    EXPECT_EQ(t.cell->GetSize(), C2DSize(30, 20));
}

TEST(CLightWidgetLayoutCell, HidingTheCellHidesTheWidget)
{
    LightWidgetInTree t({20, 10});
    t.root.EnableLayout(true, true);
    EXPECT_TRUE(t.widget.IsShown());
    t.cell->SetDisplayed(false);
    EXPECT_FALSE(t.widget.IsShown());
    t.cell->SetDisplayed(true);
    EXPECT_TRUE(t.widget.IsShown());
}
