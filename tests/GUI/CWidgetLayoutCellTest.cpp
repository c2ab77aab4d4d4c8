/*
 * Checks a layout cell that ties a widget to its place in a tree of cells. Layout runs downwards,
 * as placing the cell moves, sizes and shows the widget, and the cell also listens to the widget,
 * so a resize from outside starts a new layout of the tree. That feedback must not answer the
 * cell's own sizing, a fixed size, or a cell that is disabled or destroyed. Cells measure in
 * layout units, widgets in pixels, and the root's scaling converts between them.
 */
#include "Zorvik/GUI/CWidgetLayoutCell.h"

#include "GUI/FakeWidget.h"
#include "Layout/TestLayoutCells.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Zorvik::Layout;
using Zorvik::Core::C2DDoubleVector;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;
using Zorvik::GUI::CWidgetLayoutCell;

namespace {

// root (a fixed group) > a cell over a widget > a leaf
struct WidgetInTree {
    explicit WidgetInTree(C2DSize widgetSize, double rootScaling = 1.0) : widget(widgetSize)
    {
        root.SetAutoSize(false);
        root.SetScaling(rootScaling);
        root.AddCell(cell, CLayoutOptions(), 1);
        cell->AddCell(leaf, CLayoutOptions(), 1);
    }

    // Clears the count of the first layout, so a test sees only those it causes itself.
    void EnableAndReset()
    {
        root.EnableLayout(true, true);
        root.placeCount = 0;
    }

    // Declared first and so destroyed last: root and the cells handed to it go while the widget
    // they refer to still exists.
    CFakeWidget widget;
    CCountingGroup root{400, 300, 0, 0, 0, kLayoutVertical};
    CWidgetLayoutCell* cell = new CWidgetLayoutCell(&widget, 5, 5, 0, kLayoutVertical);
    CTestLeafCell* leaf = new CTestLeafCell({10, 10});
};

} // namespace

TEST(CWidgetLayoutCell, TheCellTakesTheWidgetsSizeInLayoutUnits)
{
    WidgetInTree t({200, 100}, 2.0);
    EXPECT_FALSE(t.cell->IsAutoWidth());
    EXPECT_FALSE(t.cell->IsAutoHeight());
    // The fixed size stays in pixels, while GetSize divides by the scaling: 200 / 2 = 100 and 100
    // / 2 = 50.
    EXPECT_EQ(t.cell->GetFixedSize(), C2DSize(200, 100));
    t.cell->UpdateSize();
    EXPECT_EQ(t.cell->GetSize(), C2DSize(100, 50));
}

TEST(CWidgetLayoutCell, PlaceMovesTheWidgetByItsOffsetAndLaysTheChildrenOutInItsCoordinates)
{
    WidgetInTree t({200, 100}, 2.0);
    t.cell->SetOffset({3, 4});
    t.cell->UpdateSize();
    // The origin is in pixels and the offset in units, so the widget lands at 10 + 3 * 2 = 16 and
    // 20 + 4 * 2 = 28.
    t.cell->Place({10.0, 20.0}, {0, 0});
    EXPECT_EQ(t.widget.position, C2DPoint(16, 28));
    EXPECT_EQ(t.widget.size, C2DSize(200, 100));
    CLayoutOptions options;
    options.SetHAlign(Zorvik::Core::Align::kHAlignLeft);
    options.SetVAlign(Zorvik::Core::Align::kVAlignTop);
    auto* corner = new CTestLeafCell({4, 4});
    // Stacked cells share the same area, so the corner leaf is not pushed down by the leaf already
    // there.
    t.cell->SetLayoutType(kLayoutStack);
    t.cell->AddCell(corner, options, 1);
    t.cell->Place({10.0, 20.0}, {0, 0});
    // The border of 5 units is 10 pixels. The widget's own (16, 28) is not in it, because children
    // count from the widget's corner.
    EXPECT_EQ(corner->GetOrigin(), C2DDoubleVector(10.0, 10.0));
}

// Three conditions must hold together: the cell is displayed, its ancestors are, and the widget is
// wanted. Each case starts from a fresh tree, so no state carries over.
TEST(CWidgetLayoutCell, TheWidgetIsShownOnlyWhenTheCellIsDisplayedInTheTreeAndWantsIt)
{
    struct Case {
        const char* what;
        std::function<void(WidgetInTree&)> act;
        bool shown;
    };
    const Case cases[] = {
        {"laid out", [](WidgetInTree&) {}, true},
        {"cell hidden", [](WidgetInTree& t) { t.cell->SetDisplayed(false); }, false},
        {"ancestor hidden", [](WidgetInTree& t) { t.root.SetDisplayed(false); }, false},
        {"widget not wanted", [](WidgetInTree& t) { t.cell->SetWidgetShown(false); }, false},
        {"hidden, shown again", [](WidgetInTree& t) { t.cell->SetDisplayed(false); t.cell->SetDisplayed(true); }, true},
        {"wanted while hidden",
            [](WidgetInTree& t) {
                t.cell->SetWidgetShown(false);
                t.cell->SetDisplayed(false);
                // Wanting the widget while the cell is hidden is only remembered; showing it now
                // would put it on screen without its cell.
                t.cell->SetWidgetShown(true);
            },
            false},
        {"not wanted, then displayed",
            [](WidgetInTree& t) {
                t.cell->SetWidgetShown(false);
                t.cell->SetDisplayed(false);
                // Displaying the cell again must not override the earlier refusal of the widget.
                t.cell->SetDisplayed(true);
            },
            false},
    };
    for (const Case& c : cases) {
        WidgetInTree t({50, 20});
        t.EnableAndReset();
        c.act(t);
        EXPECT_EQ(t.widget.shown, c.shown) << c.what;
    }
}

TEST(CWidgetLayoutCell, AHiddenCellPlacesItsChildrenAtZero)
{
    WidgetInTree t({50, 20});
    t.EnableAndReset();
    // Shows that the layout had moved the leaf away from zero, without which the last check would
    // prove nothing.
    EXPECT_NE(t.leaf->GetOrigin(), C2DDoubleVector(0.0, 0.0));
    t.cell->SetDisplayed(false);
    EXPECT_EQ(t.leaf->GetOrigin(), C2DDoubleVector(0.0, 0.0));
}

TEST(CWidgetLayoutCell, AnAutomaticDimensionAddsTheWidgetsBorderOnce)
{
    struct Case {
        bool autoWidth;
        int width;
    };
    // An automatic width is the leaf's 100 plus the widget's right border of 17, giving 117; a
    // fixed width stays at the widget's own 60, border included.
    for (const Case c : {Case{true, 117}, Case{false, 60}}) {
        CFakeWidget widget({60, 20});
        widget.rightBorder = 17;
        CWidgetLayoutCell cell(&widget, 0, 0, 0, kLayoutHorizontal);
        cell.AddCell(new CTestLeafCell({100, 10}), CLayoutOptions(), 1);
        cell.SetAutoWidth(c.autoWidth);
        cell.LayoutAt({});
        EXPECT_EQ(cell.GetSize().width, c.width) << c.autoWidth;
        EXPECT_EQ(widget.size.width, c.width) << c.autoWidth;
        // Measured again, clean or not, the border is not added twice.
        cell.UpdateSize();
        cell.UpdateSize();
        cell.Relayout();
        cell.LayoutAt({});
        EXPECT_EQ(cell.GetSize().width, c.width) << c.autoWidth;
    }
}

// Sizing the widget makes it report a new size while the cell is still placing it. Taken as a
// change from outside, that report would lay the tree out again and raise the count to 2.
TEST(CWidgetLayoutCell, TheWidgetsAnswerToBeingSizedStartsNoSecondLayout)
{
    WidgetInTree t({50, 20});
    t.cell->SetAutoSize(true); // Place sizes the widget to the children: (20, 20)
    t.root.EnableLayout(true, true);
    EXPECT_EQ(t.root.placeCount, 1);
    EXPECT_EQ(t.widget.size, C2DSize(20, 20));
}

TEST(CWidgetLayoutCell, AWidgetThatResizesItselfRelayoutsTheTree)
{
    WidgetInTree t({50, 20});
    t.EnableAndReset();
    t.widget.SetSize({60, 30});
    EXPECT_EQ(t.root.placeCount, 1);
    EXPECT_EQ(t.cell->GetSize(), C2DSize(60, 30));
    // Centered again with the new width: (400 - 60) / 2 = 170.
    EXPECT_EQ(t.cell->GetPosition(), C2DPoint(170, 0));
}

TEST(CWidgetLayoutCell, AFixedSizeHoldsWhateverTheWidgetDoes)
{
    // The size is fixed both before the cell has begun to listen to the widget and after, as the
    // two take different paths.
    for (const bool enabledFirst : {false, true}) {
        WidgetInTree t({50, 20});
        if (enabledFirst)
            t.EnableAndReset();
        t.cell->SetFixedSize({300, 40});
        t.root.EnableLayout(true, true);
        EXPECT_EQ(t.cell->GetSize(), C2DSize(300, 40)) << enabledFirst;
        EXPECT_EQ(t.widget.size, C2DSize(300, 40)) << enabledFirst;

        t.root.placeCount = 0;
        t.widget.SetSize({70, 70}); // ignored
        EXPECT_EQ(t.root.placeCount, 0) << enabledFirst;
        // The ignored resize leaves the widget at 70 x 70 until the next layout sets it back to
        // the fixed size.
        t.root.Relayout();
        EXPECT_EQ(t.widget.size, C2DSize(300, 40)) << enabledFirst;
    }
}

TEST(CWidgetLayoutCell, TheCellStopsListeningWhenLayoutIsDisabledOrItIsDestroyed)
{
    CFakeWidget widget({50, 20});
    {
        CWidgetLayoutCell cell(&widget, 0, 0, 0, kLayoutVertical);
        cell.EnableLayout(true, true);
        cell.EnableLayout(false, false);
        widget.SetSize({10, 10});
        // The resize to 10 x 10 came while layout was disabled, so the cell still holds the
        // earlier size.
        EXPECT_EQ(cell.GetFixedSize(), C2DSize(50, 20));
        // Enabled again so that the cell is destroyed while listening; its destructor has to
        // remove the listener from the widget, which outlives it.
        cell.EnableLayout(true, false);
    }
    widget.SetSize({20, 20}); // no listener of a destroyed cell runs
    EXPECT_EQ(widget.size, C2DSize(20, 20));
}
