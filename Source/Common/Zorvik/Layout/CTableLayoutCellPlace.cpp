/*
 * Measures the table's rows and columns and places its cells. ComputeNaturalSize derives column
 * widths, row heights and the total size from the cells. Place then runs its passes in a fixed
 * order: relative sizes first, because they change the total, then the sharing of spare height and
 * width, and finally the arranging. The passes communicate through the column width and row height
 * arrays and the natural size, so a pass that changes sizes must be followed by a new sum before
 * the totals are used again.
 */
#include "Zorvik/Layout/CTableLayoutCell.h"

#include "Zorvik/Layout/LayoutRounding.h"

#include <algorithm>

// How a table measures its rows and columns and places its cells.

namespace Zorvik::Layout {

namespace {

// Where an alignment (0 start, 1 center, 2 end) puts a size inside a box.
Wide AlignedIn(int align, int box, int size)
{
    // In a box of 10, a size of 4 is put at 3 when centered and at 6 at the end. A size of 14
    // gives -2 and -4, so it sticks out before the start.
    switch (align) {
    case 1:
        return (Wide{box} - size) / 2;
    case 2:
        return Wide{box} - size;
    default:
        return 0;
    }
}

} // namespace

void CTableLayoutCell::ComputeNaturalSize(bool measure)
{
    // Leaves the arrays as they are, so their counts can differ from the table's; Place checks for
    // that before it runs the passes.
    if (m_columnCount == 0)
        return;
    m_columnWidths.Resize(m_columnCount, false);
    std::fill_n(m_columnWidths.GetData(), m_columnCount, 0);
    // Heights are cleared only when the number of rows changed: relative rows must keep the height
    // that ApplyRelativeSizes gave them when this runs again with measure false.
    if (m_rowHeights.GetCount() != m_rowCount) {
        m_rowHeights.Resize(m_rowCount, false);
        std::fill_n(m_rowHeights.GetData(), m_rowCount, 0);
    }
    int i = 0;
    for (CRow* row : m_rows) {
        const CRowOptions& options = row->m_options;
        if (options.IsAutomatic())
            m_rowHeights[i] = 0;
        int j = 0;
        // Hidden cells take no column.
        for (const CLayoutElement& element : row->m_cells) {
            // The index test keeps the column within the arrays sized from the column count.
            if (element.cell == nullptr || !element.cell->IsDisplayed() || j >= m_columnCount)
                continue;
            Core::C2DSize m;
            MeasureElement(m, element, measure);
            m_columnWidths[j] = std::max(m_columnWidths[j], m.width);
            if (options.IsAutomatic())
                m_rowHeights[i] = std::max(m_rowHeights[i], m.height);
            ++j;
        }
        // A fixed height wins over a relative one. A relative height is zeroed only when measuring
        // and otherwise kept.
        if (options.height >= 0)
            m_rowHeights[i] = options.height;
        else if (options.relativeHeight >= 0.0 && measure)
            m_rowHeights[i] = 0;
        ++i;
    }

    // Two columns of 30 and 50 with a spacing of 5 and margins of 10 give 5 + 20 + 80 = 105. The
    // sum is made in Wide and narrowed once at the end.
    Wide width = Wide{m_columnCount - 1} * m_hSpacing + 2 * Wide{GetHMargin()};
    for (int j = 0; j < m_columnCount; ++j)
        width += m_columnWidths[j];
    Wide height = Wide{m_rowCount - 1} * m_vSpacing + 2 * Wide{GetVMargin()};
    i = 0;
    // A relative row counts nothing while measuring: its height comes from the table's.
    for (const CRow* row : m_rows) {
        const CRowOptions& options = row->m_options;
        if (options.height >= 0 || options.IsAutomatic() || (options.relativeHeight > 0.0 && !measure))
            height += m_rowHeights[i];
        ++i;
    }
    m_naturalSize = Core::C2DSize(Saturated(width), Saturated(height));
}

void CTableLayoutCell::Place(const Core::C2DDoubleVector& origin, const Core::C2DPoint& position)
{
    // Inside a hidden tree the cells get an empty origin and position, while the table keeps its
    // own last position and origin.
    if (!IsDisplayedInTree()) {
        WalkCells([](int, CRow&, CLayoutElement& element) {
            element.cell->Place(Core::C2DDoubleVector(), Core::C2DPoint());
        });
        return;
    }
    m_origin = origin;
    SetPlacedPosition(position, true);

    // The passes may resize a cell more than once, so events are frozen until the end. Each cell's
    // earlier state is kept, because one that an outer call froze must stay frozen.
    std::vector<bool> notifying;
    WalkCells([&](int, CRow&, CLayoutElement& element) {
        notifying.push_back(element.cell->EnableNotifications(false));
    });

    // Differing counts mean that rows or columns came or went since the last measuring, and the
    // passes index the arrays by the current counts.
    if (m_columnCount != m_columnWidths.GetCount() || m_rowCount != m_rowHeights.GetCount())
        ComputeNaturalSize(true);
    // A table without cells places nothing.
    if (m_columnCount == m_columnWidths.GetCount() && m_rowCount == m_rowHeights.GetCount()) {
        std::vector<double> weights;
        double rowFlexTotal = 0.0;
        ApplyRelativeSizes(weights, rowFlexTotal);
        // Rows go before columns because ApplyColumnFlex reads the row heights for cells with a
        // relative height. Both results are stored first, so a change in the rows cannot skip the
        // column pass.
        const bool rowsChanged = ApplyRowFlex(rowFlexTotal);
        const bool columnsChanged = ApplyColumnFlex(weights);
        if (rowsChanged || columnsChanged)
            ComputeNaturalSize(false);
        Arrange();
    }

    std::size_t index = 0;
    // The index pairs each saved state with its cell, which relies on both walks visiting the same
    // cells in the same order.
    WalkCells([&](int, CRow&, CLayoutElement& element) {
        if (notifying[index++])
            element.cell->EnableNotifications(true);
    });
}

// Sizes relative rows and cells, and gathers the row flex total and each column's weight:
// the largest positive flex of its cells.
void CTableLayoutCell::ApplyRelativeSizes(std::vector<double>& weights, double& rowFlexTotal)
{
    const Core::C2DSize size = GetSize();
    // Only the margins are taken off, not the spacing: a width of 220 with margins of 10 leaves
    // 200, so a cell with a relative width of 0.25 gets 50.
    const double innerWidth = size.width - 2.0 * GetHMargin();
    const double innerHeight = size.height - 2.0 * GetVMargin();
    weights.assign(m_columnCount, 0.0);
    rowFlexTotal = 0.0;
    bool changed = false;
    int i = 0;
    for (CRow* row : m_rows) {
        const CRowOptions& options = row->m_options;
        if (options.relativeHeight >= 0.0 && options.height < 0) {
            // Set before the row's cells are visited, since their relative heights are fractions
            // of this value.
            m_rowHeights[i] = Truncate(innerHeight * options.relativeHeight);
            changed = true;
        }
        rowFlexTotal += options.flex;
        int j = 0;
        for (CLayoutElement& element : row->m_cells) {
            if (element.cell == nullptr || !element.cell->IsDisplayed() || j >= m_columnCount)
                continue;
            const CLayoutOptions& cellOptions = element.options;
            const Core::C2DSize scaled = GetScaledCellSize(element.cell);
            Core::C2DSize s = scaled;
            if (cellOptions.GetRelativeWidth() >= 0.0f)
                s.width = Truncate(innerWidth * static_cast<double>(cellOptions.GetRelativeWidth()));
            if (cellOptions.GetRelativeHeight() >= 0.0f)
                s.height = Truncate(m_rowHeights[i] * static_cast<double>(cellOptions.GetRelativeHeight()));
            // Only a real difference is written back and counts as a change.
            if (!(s == scaled)) {
                SetScaledCellSize(element.cell, s);
                changed = true;
            }
            // Weights start at 0, so negative flex cannot lower them. Cells with flex 1 and 2 in
            // one column give it a weight of 2.
            weights[j] = std::max(weights[j], static_cast<double>(cellOptions.GetFlex()));
            ++j;
        }
        ++i;
    }
    // The spare space is worked out from the natural size next, so the new sizes must be in it.
    if (changed)
        ComputeNaturalSize(false);
}

bool CTableLayoutCell::ApplyRowFlex(double rowFlexTotal)
{
    // Spare height can be negative, in which case rows with positive flex get a negative share.
    const Wide spare = Wide{GetSize().height} - m_naturalSize.height;
    if (spare == 0)
        return false;
    const double k = rowFlexTotal != 0.0 ? spare / rowFlexTotal : 0.0;
    double carry = 0.0;
    bool changed = false;
    int i = 0;
    for (const CRow* row : m_rows) {
        if (row->m_options.flex != 0.0) {
            const double v = k * row->m_options.flex + carry;
            // The rounding error moves on to the next flexible row so that the shares add up. A
            // spare of 10 over three rows of flex 1 gives 3.33 each; rounded to nearest with the
            // carry, that is 3, 4 and 3.
            const int r = Round(v);
            m_rowHeights[i] = Saturated(Wide{m_rowHeights[i]} + r);
            carry = v - r;
            changed = true;
        }
        ++i;
    }
    return changed;
}

// A flexible cell takes its share of its column (its flex over the column's weight) plus its
// share of the spare width. Only positive flex counts: a column whose cells have none has no
// weight to divide by.
bool CTableLayoutCell::ApplyColumnFlex(const std::vector<double>& weights)
{
    double total = 0.0;
    for (double weight : weights)
        total += weight;
    // Width per unit of weight. For columns of 40 and 60 with weights 1 and 3 and a spare of 20 it
    // is 5, so cells carrying the full weight become 45 and 75, which is 120 together.
    const double k = total != 0.0 ? (Wide{GetSize().width} - m_naturalSize.width) / total : 0.0;
    bool changed = false;
    int i = 0;
    for (CRow* row : m_rows) {
        // Starts afresh in each row, because every row shares out the same spare width on its own.
        double carry = 0.0;
        int j = 0;
        for (CLayoutElement& element : row->m_cells) {
            if (element.cell == nullptr || !element.cell->IsDisplayed() || j >= m_columnCount)
                continue;
            const double flex = element.options.GetFlex();
            if (flex > 0.0) {
                const Core::C2DSize scaled = GetScaledCellSize(element.cell);
                Core::C2DSize s = scaled;
                const double v = k * flex + carry;
                const int r = Round(v);
                carry = v - r;
                // This replaces a relative width as well. The division is sound because this
                // cell's own positive flex went into the column's weight. With flex 1 in a column
                // of 60 and weight 3, the first part is 20.
                s.width = Saturated(Wide{r} + Round(m_columnWidths[j] * flex / weights[j]));
                if (element.options.GetRelativeHeight() >= 0.0f)
                    s.height = Truncate(m_rowHeights[i] * static_cast<double>(element.options.GetRelativeHeight()));
                if (!(s == scaled)) {
                    SetScaledCellSize(element.cell, s);
                    changed = true;
                }
            }
            ++j;
        }
        ++i;
    }
    return changed;
}

void CTableLayoutCell::Arrange()
{
    const Core::C2DSize size = GetSize();
    const double a = GetAbsoluteScaling();
    Wide y = 0;
    // When the table is larger or smaller than its content, the block of rows and columns is
    // aligned as a whole before single cells are aligned in their slots.
    if (size.height != m_naturalSize.height)
        y = AlignedIn(GetInternalVAlign(), size.height, m_naturalSize.height);
    Wide x0 = 0;
    if (size.width != m_naturalSize.width)
        x0 = AlignedIn(GetInternalHAlign(), size.width, m_naturalSize.width);
    int i = 0;
    for (CRow* row : m_rows) {
        Wide x = x0;
        int j = 0;
        for (CLayoutElement& element : row->m_cells) {
            if (element.cell == nullptr)
                continue;
            // A skipped cell still gets a Place call, but it does not advance the column, so the
            // next displayed cell takes its slot.
            if (!element.cell->IsDisplayed() || j >= m_columnCount) {
                element.cell->Place(Core::C2DDoubleVector(), Core::C2DPoint());
                continue;
            }
            const Core::C2DSize s = GetScaledCellSize(element.cell);
            const int px = Saturated(x + AlignedIn(element.options.GetHAlign(), m_columnWidths[j], s.width));
            const Wide dy = AlignedIn(element.options.GetVAlign(), m_rowHeights[i], s.height);
            Core::C2DDoubleVector childOrigin;
            // The origin uses the full offset in the table, the position only the one in the row.
            // For a row at 60 and 40 high, a cell of 20 aligned to the end has an origin offset of
            // 80 but a vertical position of 20.
            ComputeChildOrigin(childOrigin, m_origin, Core::C2DPoint(px, Saturated(y + dy)), a);
            // The vertical position is relative to the row.
            element.cell->Place(childOrigin, Core::C2DPoint(px, Saturated(dy)));
            // Advances by the column's width, not the cell's, so columns line up across rows.
            x += Wide{m_columnWidths[j]} + m_hSpacing;
            ++j;
        }
        y += Wide{m_rowHeights[i]} + m_vSpacing;
        ++i;
    }
}

} // namespace Zorvik::Layout
