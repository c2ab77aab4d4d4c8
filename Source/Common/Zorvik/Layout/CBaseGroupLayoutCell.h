#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Layout/CLayoutCell.h"
#include "Zorvik/Layout/IGroupLayoutCell.h"

namespace Zorvik::Layout {

// What every parent cell shares: margins, the size policy (natural or fixed per dimension),
// the alignment of the content, measuring one child, and the conversions between a child's
// units and its parent's. Derived kinds keep the children, measure them all and place them.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell {
public:
    CBaseGroupLayoutCell(int hMargin, int vMargin);

    // ILayoutCell
    void UpdateSize() override;

    // IGroupLayoutCell
    void SetAutoWidth(bool automatic) override;
    void SetAutoHeight(bool automatic) override;
    void SetFixedSize(const Core::C2DSize& size) override;
    void SetInternalAlign(const CInternalAlign& align) override;
    void SetInternalHAlign(Core::Align::EHAlign align) override;
    Core::Align::EHAlign GetInternalHAlign() const override { return m_internalHAlign; }
    void SetInternalVAlign(Core::Align::EVAlign align) override;
    Core::Align::EVAlign GetInternalVAlign() const override { return m_internalVAlign; }
    void SetHMargin(int margin) override;
    int GetHMargin() const override { return m_hMargin; }
    void SetVMargin(int margin) override;
    int GetVMargin() const override { return m_vMargin; }

    virtual void SetAutoSize(bool automatic);

    bool IsAutoWidth() const { return m_autoWidth; }
    bool IsAutoHeight() const { return m_autoHeight; }
    Core::C2DSize GetFixedSize() const { return m_fixedSize; }
    Core::C2DSize GetNaturalSize() const { return m_naturalSize; }

    // A child's size in its parent's units, and back; (0, 0) for a child of no scaling.
    static Core::C2DSize GetScaledCellSize(const ILayoutCell* cell);
    static void SetScaledCellSize(ILayoutCell* cell, const Core::C2DSize& scaled);

    // Where a child placed at position (inside the margins) lands; the cell's own offset moves
    // the whole content, counted in the units of the cell's parent.
    void ComputeChildOrigin(Core::C2DDoubleVector& out, const Core::C2DDoubleVector& origin,
        const Core::C2DPoint& position, double absoluteScaling) const;

protected:
    // Stores the children's natural size; measure updates their sizes first.
    virtual void ComputeNaturalSize(bool measure) = 0;
    // The last say on a size that UpdateSize computed, before it is set.
    virtual void AdjustUpdatedSize(Core::C2DSize&) {}
    // The size a child takes in this cell, in this cell's units. While measuring, a relative
    // dimension counts only its minimum: the parent decides it later.
    virtual void MeasureElement(Core::C2DSize& out, const CLayoutElement& element, bool measure);

    // Setters of layout settings: a change relayouts.
    template <class T>
    void SetAndRelayout(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Relayout();
    }

    // Connected to the changed event of every child's options copy.
    Core::TCommand<CBaseGroupLayoutCell, void> m_relayoutCommand;
    Core::C2DSize m_fixedSize;
    Core::C2DSize m_naturalSize;
    bool m_autoWidth = true;
    bool m_autoHeight = true;

private:
    int m_hMargin;
    int m_vMargin;
    Core::Align::EHAlign m_internalHAlign = Core::Align::kHAlignLeft;
    Core::Align::EVAlign m_internalVAlign = Core::Align::kVAlignTop;
};

} // namespace Zorvik::Layout
