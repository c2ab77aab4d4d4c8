/*
 * Holds the table's rows and their cells, and keeps the two insertion points that decide where new
 * ones go. The row point stands just behind the current row, and the cell point lies within that
 * row's cells. Adding, removing and clearing keep the counts in step and end in Relayout, which
 * leads to the measuring and placing passes. Cells live in lists, so the options handed to
 * children and callers keep their address until the cell is removed.
 */
#include "Zorvik/Layout/CTableLayoutCell.h"

#include <algorithm>

namespace Zorvik::Layout {

CTableLayoutCell::CRow::~CRow()
{
    for (CLayoutElement& element : m_cells) {
        if (element.cell == nullptr)
            continue;
        // The listener must go before the options that hold the event are destroyed with the
        // element.
        element.options.GetChangedEvent().RemoveListener(&m_table.m_relayoutCommand);
        if (element.owned == 1)
            delete element.cell;
        else
            element.cell->SetParent(nullptr, nullptr); // its options go with the row
    }
}

void CTableLayoutCell::CRow::Remove()
{
    // If the table holds this row, it is deleted inside the call, so nothing here may touch
    // members afterwards.
    m_table.RemoveRow(this);
}

CTableLayoutCell::CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(hMargin, vMargin), m_hSpacing(hSpacing), m_vSpacing(vSpacing),
      m_rowInsertionPoint(m_rows.end())
{
    m_fixedSize = Core::C2DSize(fixedWidth, fixedHeight);
}

CTableLayoutCell::~CTableLayoutCell()
{
    // Layout goes off first because Clear ends in Relayout, and CLayoutCell::Relayout returns
    // early while layout is off.
    EnableLayout(false, false);
    Clear();
}

void CTableLayoutCell::Clear()
{
    CRows rows;
    // The table is already empty while the row destructors run, so a walk over its rows cannot
    // meet a half-deleted one.
    rows.swap(m_rows);
    for (CRow* row : rows)
        delete row;
    m_columnCount = 0;
    m_rowCount = 0;
    m_columnWidths.Resize(0, true);
    m_rowHeights.Resize(0, true);
    // Iterators to elements moved to the local list with the swap, so the point must be set anew.
    m_rowInsertionPoint = m_rows.end();
    Relayout();
}

void CTableLayoutCell::EnableLayout(bool enable, bool update)
{
    // Cells are switched without an update; the table's own call below then does one layout for
    // all of them.
    WalkCells([&](int, CRow&, CLayoutElement& element) { element.cell->EnableLayout(enable, false); });
    CLayoutCell::EnableLayout(enable, update);
}

bool CTableLayoutCell::EnableNotifications(bool enable)
{
    const bool previous = CLayoutCell::EnableNotifications(enable);
    WalkCells([&](int, CRow&, CLayoutElement& element) { element.cell->EnableNotifications(enable); });
    return previous;
}

CTableLayoutCell::CRow* CTableLayoutCell::GetCurrentRowRecord() const
{
    // A point at the beginning has no row before it, which is how the table expresses that no row
    // is current.
    if (m_rows.empty() || m_rowInsertionPoint == m_rows.begin())
        return nullptr;
    return *std::prev(CRows::const_iterator(m_rowInsertionPoint));
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() const
{
    return GetCurrentRowRecord();
}

// Moves the row insertion point; cells then go to the end of the new current row.
void CTableLayoutCell::MakeCurrent(CRows::iterator rowInsertionPoint)
{
    m_rowInsertionPoint = rowInsertionPoint;
    if (CRow* row = GetCurrentRowRecord())
        m_cellInsertionPoint = row->m_cells.end();
}

ITableLayoutRow* CTableLayoutCell::AddRow(const CRowOptions& options)
{
    // Inserting before the point leaves the point where it was. With rows A and B and A current,
    // it stands at B; adding C gives A, C, B, and C is now the one before it.
    CRow* row = *m_rows.insert(m_rowInsertionPoint, new CRow(*this, options));
    m_cellInsertionPoint = row->m_cells.end();
    ++m_rowCount;
    Relayout();
    return row;
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
    if (GetCurrentRow() == row)
        return;
    if (row == nullptr) {
        // With no current row, AddCell refuses cells and the next AddRow puts its row first.
        MakeCurrent(m_rows.begin());
        return;
    }
    auto it = std::find(m_rows.begin(), m_rows.end(), row);
    // A row the table does not hold leaves no current row.
    MakeCurrent(it == m_rows.end() ? m_rows.begin() : std::next(it));
}

void CTableLayoutCell::CountColumns()
{
    m_columnCount = 0;
    // Hidden cells count here, so this is an upper bound on the columns that displayed cells use.
    for (const CRow* row : m_rows)
        m_columnCount = std::max(m_columnCount, row->m_cellCount);
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    auto it = std::find(m_rows.begin(), m_rows.end(), row);
    const bool found = it != m_rows.end();
    CRow* removed = found ? *it : nullptr;
    if (found)
        m_rows.erase(it);
    // Erasing may have invalidated the point, so it is reset. The last row becomes current even if
    // the given row was not found.
    MakeCurrent(m_rows.end());
    if (!found)
        return;
    --m_rowCount;
    // Only a row as wide as the widest can lower the maximum, so narrower ones skip the recount.
    if (removed->m_cellCount >= m_columnCount)
        CountColumns();
    delete removed;
    Relayout();
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned)
{
    CRow* row = GetCurrentRowRecord();
    // On a null result the table has not taken the cell, whatever the owned argument says.
    if (cell == nullptr || row == nullptr)
        return nullptr;
    // The cell goes before the point, which stays put, so successive calls append in order behind
    // the chosen cell.
    CLayoutElement& element = *row->m_cells.emplace(m_cellInsertionPoint, cell, options, owned);
    cell->SetParent(this, &element.options);
    ++row->m_cellCount;
    m_columnCount = std::max(m_columnCount, row->m_cellCount);
    Relayout();
    element.options.GetChangedEvent().AddListener(&m_relayoutCommand);
    return &element.options;
}

void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteOwned)
{
    if (cell == nullptr)
        return;
    for (CRow* row : m_rows) {
        auto it = std::find_if(row->m_cells.begin(), row->m_cells.end(),
            [cell](const CLayoutElement& element) { return element.cell == cell; });
        if (it == row->m_cells.end())
            continue;
        it->options.GetChangedEvent().RemoveListener(&m_relayoutCommand);
        // RemoveFromParent passes deleteOwned as false, so an owned cell then survives and is only
        // detached.
        if (it->owned == 1 && deleteOwned)
            delete cell;
        else
            cell->SetParent(nullptr, nullptr); // its options go with the element
        row->m_cells.erase(it);
        --row->m_cellCount;
        CountColumns();
        // The point may have referred to the erased element. Other rows' cells do not affect it.
        if (row == GetCurrentRowRecord())
            m_cellInsertionPoint = row->m_cells.end();
        Relayout();
        return;
    }
}

void CTableLayoutCell::SetInsertAfter(ILayoutCell* cell)
{
    if (GetInsertAfter() == cell)
        return;
    if (cell == nullptr) {
        // Null means the front of the current row, so the next cell added becomes its first.
        if (CRow* row = GetCurrentRowRecord())
            m_cellInsertionPoint = row->m_cells.begin();
        return;
    }
    for (auto rowIt = m_rows.begin(); rowIt != m_rows.end(); ++rowIt) {
        CCells& cells = (*rowIt)->m_cells;
        auto it = std::find_if(
            cells.begin(), cells.end(), [cell](const CLayoutElement& element) { return element.cell == cell; });
        if (it == cells.end())
            continue;
        // The row that holds the cell becomes current too, since the cell point must lie within
        // the current row.
        m_rowInsertionPoint = std::next(rowIt);
        m_cellInsertionPoint = std::next(it);
        return;
    }
    // Not held: cells are appended to the last row.
    MakeCurrent(m_rows.end());
}

ILayoutCell* CTableLayoutCell::GetInsertAfter() const
{
    const CRow* row = GetCurrentRowRecord();
    // Null covers no current row, an empty row and the front of a row alike.
    if (row == nullptr || row->m_cells.empty() || m_cellInsertionPoint == row->m_cells.begin())
        return nullptr;
    return std::prev(CCells::const_iterator(m_cellInsertionPoint))->cell;
}

} // namespace Zorvik::Layout
