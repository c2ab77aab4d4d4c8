#pragma once

#include "Zorvik/Core/TNCDynamicVector.h"
#include "Zorvik/Layout/CBaseGroupLayoutCell.h"
#include "Zorvik/Layout/CRowOptions.h"
#include "Zorvik/Layout/ITableLayoutRow.h"

#include <list>
#include <vector>

namespace Zorvik::Layout {

// Children in rows and columns: the n-th displayed cell of every row is in column n. Columns
// are as wide as their widest cell, rows as high as their tallest unless fixed or relative;
// rows share spare height by their flex, columns spare width by the flex of their cells.
class CTableLayoutCell : public CBaseGroupLayoutCell {
public:
    class CRow : public virtual ITableLayoutRow {
    public:
        CRow(CTableLayoutCell& table, const CRowOptions& options) : m_table(table), m_options(options) {}
        ~CRow() override;

        void Remove() override;

    private:
        friend class CTableLayoutCell;

        CTableLayoutCell& m_table;
        CRowOptions m_options;
        std::list<CLayoutElement> m_cells;
        int m_cellCount = 0; // cells added and not removed
    };

    CTableLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int hSpacing, int vSpacing);
    ~CTableLayoutCell() override;

    // ILayoutCell
    void Clear() override;
    void Place(const Core::C2DDoubleVector& origin, const Core::C2DPoint& position) override;
    void EnableLayout(bool enable, bool update) override;
    bool EnableNotifications(bool enable) override;

    // IGroupLayoutCell. AddCell adds to the current row and needs one.
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned) override;
    void RemoveCell(ILayoutCell* cell, bool deleteOwned) override;
    void SetInsertAfter(ILayoutCell* cell) override;
    ILayoutCell* GetInsertAfter() const override;

    // The new row becomes the current row.
    ITableLayoutRow* AddRow(const CRowOptions& options);
    virtual void RemoveRow(ITableLayoutRow* row);
    virtual void SetCurrentRow(ITableLayoutRow* row);
    virtual ITableLayoutRow* GetCurrentRow() const;

    int GetColumnCount() const { return m_columnCount; }
    int GetRowCount() const { return m_rowCount; }

protected:
    void ComputeNaturalSize(bool measure) override;

private:
    using CRows = std::list<CRow*>;
    using CCells = std::list<CLayoutElement>;

    CRow* GetCurrentRowRecord() const;
    void MakeCurrent(CRows::iterator rowInsertionPoint);
    void CountColumns();
    template <class F>
    void WalkCells(F&& f);

    // The passes of Place.
    void ApplyRelativeSizes(std::vector<double>& weights, double& rowFlexTotal);
    bool ApplyRowFlex(double rowFlexTotal);
    bool ApplyColumnFlex(const std::vector<double>& weights);
    void Arrange();

    int m_hSpacing;
    int m_vSpacing;
    int m_columnCount = 0;
    int m_rowCount = 0;
    Core::TNCDynamicVector<int> m_columnWidths;
    Core::TNCDynamicVector<int> m_rowHeights;
    CRows m_rows;
    CRows::iterator m_rowInsertionPoint;
    // In the current row's cells; meaningless without a current row.
    CCells::iterator m_cellInsertionPoint;
};

// Runs f(rowIndex, row, element) on every cell that has a layout cell, rows in order.
template <class F>
void CTableLayoutCell::WalkCells(F&& f)
{
    int rowIndex = 0;
    for (CRow* row : m_rows) {
        for (CLayoutElement& element : row->m_cells)
            if (element.cell != nullptr)
                f(rowIndex, *row, element);
        ++rowIndex;
    }
}

} // namespace Zorvik::Layout
