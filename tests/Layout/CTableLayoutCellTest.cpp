/*
 * Lays out tables of test leaves and checks where the cells land and how large the table gets.
 * Many tests use one helper that fills the rows and keeps a pointer to each leaf, then lay the
 * table out at its natural size or force a size that leaves room to share. A cell has two
 * coordinates to check: its position, counted inside the row and without the margin, and its
 * origin, which adds the margin and the offset of the row. A row has to be added before cells,
 * because they go into the current row.
 */
#include "Zorvik/Layout/CTableLayoutCell.h"

#include "TestLayoutCells.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Zorvik::Layout;
using namespace Zorvik::Core::Align;
using Zorvik::Core::C2DDoubleVector;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

namespace {

// The defaults equal those of new layout options, so a field left out of a test's braces changes
// nothing.
struct TableCell {
    C2DSize size;
    float flex = 0.0f;
    float relativeHeight = -1.0f;
};

// A table of leaves, one table row per row of cells, aligned left and top unless told.
struct TableOfLeaves {
    TableOfLeaves(int hMargin, int vMargin, int hSpacing, int vSpacing) : table(0, 0, hMargin, vMargin, hSpacing, vSpacing) {}

    void AddRow(const std::vector<TableCell>& cells, CRowOptions options = {})
    {
        table.AddRow(options);
        leaves.emplace_back();
        for (const TableCell& cell : cells) {
            CLayoutOptions o;
            o.SetHAlign(kHAlignLeft);
            o.SetVAlign(kVAlignTop);
            o.SetFlex(cell.flex);
            o.SetRelativeHeight(cell.relativeHeight);
            // The lists follow the order of adding, so indexes into them count hidden cells too.
            // Nothing here deletes the leaves; the tests pass 1 to AddCell with cells made by new
            // and 0 with cells on the stack.
            leaves.back().push_back(new CTestLeafCell(cell.size));
            table.AddCell(leaves.back().back(), o, 1);
        }
    }

    void LayoutAtSize(C2DSize size)
    {
        // The forced size must be in place before the layout, or there is no spare room to share
        // out.
        table.SetFixedSize(size);
        table.SetAutoSize(false);
        table.LayoutAt({});
    }

    CTestLeafCell& At(int row, int column) { return *leaves[row][column]; }

    CTableLayoutCell table;
    std::vector<std::vector<CTestLeafCell*>> leaves;
};

} // namespace

TEST(CTableLayoutCell, ColumnsAreAsWideAsTheirWidestCell)
{
    TableOfLeaves t(3, 0, 2, 0);
    // The columns come out 15, 20 and 30 wide: 65, plus two gaps of 2 and a margin of 3 on either
    // side, make 75. The last column starts at 15 + 2 + 20 + 2 = 39, and its origin adds the left
    // margin.
    t.AddRow({{{10, 5}}, {{20, 5}}, {{30, 5}}});
    t.AddRow({{{15, 5}}, {{5, 5}}, {{25, 5}}});
    t.table.LayoutAt({});
    EXPECT_EQ(t.table.GetNaturalSize().width, 75);
    EXPECT_EQ(t.At(1, 0).GetPosition().x, 0);
    EXPECT_EQ(t.At(1, 1).GetPosition().x, 17);
    EXPECT_EQ(t.At(1, 2).GetPosition().x, 39);
    EXPECT_DOUBLE_EQ(t.At(1, 2).GetOrigin().x, 42.0);
}

TEST(CTableLayoutCell, AHiddenCellTakesNoColumn)
{
    TableOfLeaves t(0, 0, 0, 0);
    t.AddRow({{{10, 5}}, {{20, 5}}, {{30, 5}}});
    t.AddRow({{{40, 5}}, {{50, 5}}, {{5, 5}}});
    // With the 50 wide cell hidden, the 5 wide one moves into column 1, which stays 20 wide and
    // starts at 40. Counting the hidden cell would put the last one at 90.
    t.At(1, 1).SetDisplayed(false);
    t.table.LayoutAt({});
    EXPECT_EQ(t.table.GetNaturalSize().width, 40 + 20 + 30);
    EXPECT_EQ(t.At(1, 2).GetPosition().x, 40);
    EXPECT_EQ(t.At(1, 1).GetOrigin(), C2DDoubleVector(0.0, 0.0));
}

TEST(CTableLayoutCell, RowsAreAsHighAsTheirTallestCellUnlessFixedOrRelative)
{
    TableOfLeaves t(0, 5, 0, 0);
    CRowOptions fixed;
    fixed.height = 40;
    CRowOptions relative;
    relative.relativeHeight = 0.5;
    // The 60 high cell does not stretch its row past the fixed 40.
    t.AddRow({{{10, 60}}}, fixed);
    t.AddRow({{{10, 30}}}, relative);
    t.AddRow({{{10, 20}}});
    t.table.UpdateSize();
    EXPECT_EQ(t.table.GetNaturalSize().height, 10 + 40 + 0 + 20); // relative counts 0 measuring
    // Without the two margins of 5 there are 200 left, and the relative row takes half of them,
    // 100.
    t.LayoutAtSize({10, 210});
    EXPECT_DOUBLE_EQ(t.At(1, 0).GetOrigin().y, 5.0 + 40);
    EXPECT_DOUBLE_EQ(t.At(2, 0).GetOrigin().y, 5.0 + 40 + 100);
    EXPECT_EQ(t.At(2, 0).GetPosition().y, 0); // relative to its row
}

TEST(CTableLayoutCell, RowFlexSharesTheSpareHeight)
{
    TableOfLeaves t(0, 0, 0, 0);
    CRowOptions flexible;
    // A quarter of the whole height of 300, not of the 200 that the fixed row leaves.
    flexible.relativeHeight = 0.25;
    flexible.flex = 1.0;
    CRowOptions fixed;
    fixed.height = 100;
    t.AddRow({{{10, 10}}}, flexible);
    t.AddRow({{{10, 10}}}, flexible);
    t.AddRow({{{10, 10}}}, fixed);
    t.LayoutAtSize({10, 300}); // rows 75 + 75 + 100 = 250: each flexible row grows by 25
    EXPECT_DOUBLE_EQ(t.At(1, 0).GetOrigin().y, 100.0);
    EXPECT_DOUBLE_EQ(t.At(2, 0).GetOrigin().y, 200.0);
}

TEST(CTableLayoutCell, ColumnFlexSharesTheSpareWidthByTheCellsFlex)
{
    TableOfLeaves t(0, 0, 0, 0);
    t.AddRow({{{20, 5}, 1.0f}, {{30, 5}}});
    t.AddRow({{{20, 5}, 0.5f}, {{30, 5}}});
    t.LayoutAtSize({100, 10}); // 50 spare, weight 1
    EXPECT_EQ(t.At(0, 0).GetSize().width, 20 + 50);
    // Half the flex gives half of the cell's own 20 and half of the spare 50, so 35 in a column 70
    // wide.
    EXPECT_EQ(t.At(1, 0).GetSize().width, 10 + 25);
    EXPECT_EQ(t.At(0, 1).GetPosition().x, 70);
}

TEST(CTableLayoutCell, ACellOfNegativeFlexKeepsItsSizeAndTakesNoShare)
{
    TableOfLeaves t(0, 0, 0, 0);
    t.AddRow({{{20, 5}, -1.0f}, {{30, 5}, 1.0f}});
    t.LayoutAtSize({100, 10});
    // The -1 must stay out of the sum of weights: added to the other cell's 1 it would make 0.
    EXPECT_EQ(t.At(0, 0).GetSize().width, 20);
    EXPECT_EQ(t.At(0, 1).GetSize().width, 30 + 50);
    EXPECT_EQ(t.At(0, 1).GetPosition().x, 20);
}

TEST(CTableLayoutCell, ACellAlignsInsideItsColumnAndRow)
{
    struct Case {
        EHAlign h;
        EVAlign v;
        C2DPoint position;
    };
    // Column 0 is 20 wide, row 1 is 10 high; the cell is 7 by 4.
    for (const Case c : {Case{kHAlignLeft, kVAlignTop, {0, 0}}, Case{kHAlignCenter, kVAlignCenter, {6, 3}},
             Case{kHAlignRight, kVAlignBottom, {13, 6}}}) {
        CTableLayoutCell table(0, 0, 0, 0, 0, 0);
        table.AddRow({});
        // This cell sets the width of column 0 and puts row 1 at y = 9.
        table.AddCell(new CTestLeafCell({20, 9}), CLayoutOptions(), 1);
        table.AddRow({});
        CLayoutOptions options;
        options.SetHAlign(c.h);
        options.SetVAlign(c.v);
        auto* cell = new CTestLeafCell({7, 4});
        table.AddCell(cell, options, 1);
        table.AddCell(new CTestLeafCell({3, 10}), CLayoutOptions(), 1);
        table.LayoutAt({});
        // In the centre, (20 - 7) / 2 = 6.5 is cut to 6 and (10 - 4) / 2 is 3; right and bottom
        // give 20 - 7 = 13 and 10 - 4 = 6.
        EXPECT_EQ(cell->GetPosition(), c.position) << c.h;
        EXPECT_DOUBLE_EQ(cell->GetOrigin().y, 9.0 + c.position.y) << c.h;
    }
}

TEST(CTableLayoutCell, CellsNeedARow)
{
    CTestLeafCell cell({5, 5});
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    // A refused cell gets no parent and adds no column, so the caller still has it to itself.
    EXPECT_EQ(table.AddCell(&cell, CLayoutOptions(), 0), nullptr);
    EXPECT_FALSE(cell.HasParent());
    EXPECT_EQ(table.GetColumnCount(), 0);
}

TEST(CTableLayoutCell, RemovingRowsRecountsRowsAndColumns)
{
    TableOfLeaves t(0, 0, 0, 0);
    t.AddRow({{{10, 5}}, {{10, 5}}});
    t.AddRow({{{10, 5}}, {{10, 5}}, {{10, 5}}});
    ITableLayoutRow* longest = t.table.GetCurrentRow();
    t.AddRow({{{10, 5}}});
    EXPECT_EQ(t.table.GetColumnCount(), 3);
    longest->Remove();
    // The count has to be taken again from the rows that remain, which hold 2 cells and 1.
    EXPECT_EQ(t.table.GetColumnCount(), 2);
    EXPECT_EQ(t.table.GetRowCount(), 2);
    t.table.LayoutAt({});
    EXPECT_EQ(t.table.GetSize(), C2DSize(20, 10));
}

TEST(CTableLayoutCell, AnEmptyTableKeepsItsNaturalSizeAndPlacesNothing)
{
    TableOfLeaves t(2, 2, 0, 0);
    t.AddRow({{{10, 5}}});
    t.table.LayoutAt({});
    const C2DSize natural = t.table.GetNaturalSize();
    t.table.Clear();
    t.table.LayoutAt({});
    // Still 14 by 9, the 10 by 5 cell with its margins of 2, as measured before the rows went.
    EXPECT_EQ(t.table.GetNaturalSize(), natural);
    EXPECT_EQ(t.table.GetRowCount(), 0);
}

TEST(CTableLayoutCell, InsertionPointsChooseTheRowAndThePlaceInIt)
{
    // The widths all differ, so an x tells which cells stand in front. The cells are declared
    // ahead of the table and so outlive it; it still holds c at the end.
    CTestLeafCell a({1, 1}), b({2, 1}), c({4, 1}), d({8, 1}), e({16, 1});
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    CLayoutOptions left;
    left.SetHAlign(kHAlignLeft);
    ITableLayoutRow* first = table.AddRow({});
    table.AddCell(&a, left, 0);
    table.AddCell(&b, left, 0);
    table.AddRow({});
    table.AddCell(&c, left, 0);
    table.SetInsertAfter(&a); // back to the first row, right after a
    EXPECT_EQ(table.GetCurrentRow(), first);
    table.AddCell(&d, left, 0);
    EXPECT_EQ(table.GetInsertAfter(), &d);
    table.LayoutAt({});
    // a d b over c: columns 4, 8, 2
    EXPECT_EQ(d.GetPosition().x, 4);
    EXPECT_EQ(b.GetPosition().x, 12);

    table.RemoveCell(&a, false);
    EXPECT_FALSE(a.HasParent());
    EXPECT_EQ(table.GetColumnCount(), 2);
    table.SetInsertAfter(nullptr); // the front of the first row
    table.AddCell(&e, left, 0);
    table.LayoutAt({});
    EXPECT_EQ(e.GetPosition().x, 0);
    // Now e d b stand over c, and e makes the first column 16 wide.
    EXPECT_EQ(d.GetPosition().x, 16);

    table.RemoveRow(first);
    EXPECT_FALSE(e.HasParent());
    EXPECT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetColumnCount(), 1);
    // The removed row was the current one, so the insertion point must have moved to the row that
    // is left.
    EXPECT_NE(table.GetCurrentRow(), nullptr);
}

TEST(CTableLayoutCell, SumsBeyondTheIntRangeAreHeldAtItsEnds)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int margin;
        int spacing;
        C2DSize cell;
        C2DSize natural;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {"huge columns, margins and spacing", 32767, 32767, {kMax, kMax}, {kMax, kMax}, {0, kMax, kMax}},
        {"huge spacing between small columns", 0, kMax, {10, 10}, {kMax, kMax}, {0, kMax, kMax}},
    };
    for (const Case& c : cases) {
        TableOfLeaves t(c.margin, c.margin, c.spacing, c.spacing);
        t.AddRow({{c.cell}, {c.cell}, {c.cell}});
        // A second row makes the sum of the heights and the vertical spacing overflow as well.
        t.AddRow({{c.cell}});
        t.table.LayoutAt({});
        EXPECT_EQ(t.table.GetNaturalSize(), c.natural) << c.what;
        const std::vector<int> xs{
            t.At(0, 0).GetPosition().x, t.At(0, 1).GetPosition().x, t.At(0, 2).GetPosition().x};
        // With small columns, 10 + kMax is held at kMax, so both later columns start there; a
        // wrapped sum would be negative.
        EXPECT_EQ(xs, c.xs) << c.what;
    }
}
