/*
 * Turns the natural size that a derived kind measures into the cell's final size, and converts
 * sizes and origins between a child's scale and its parent's. UpdateSize does its work when the
 * size is marked dirty: it has the children measured, replaces each dimension that is not
 * automatic by the fixed one and sets the result. The setters compare before they store, so a
 * repeated value costs no relayout.
 */
#include "Zorvik/Layout/CBaseGroupLayoutCell.h"

#include "Zorvik/Layout/LayoutRounding.h"

namespace Zorvik::Layout {

namespace {

// Rounds each dimension on its own, so a trip there and back can lose a unit: 10 at 0.33 gives 3,
// and 3 divided by 0.33 gives 9.
Core::C2DSize Scaled(const Core::C2DSize& size, double k)
{
    return Core::C2DSize(Round(size.width * k), Round(size.height * k));
}

} // namespace

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin)
    : m_relayoutCommand(this, &CBaseGroupLayoutCell::Relayout), m_hMargin(hMargin), m_vMargin(vMargin)
{
}

void CBaseGroupLayoutCell::UpdateSize()
{
    if (!m_sizeDirty.IsDirty())
        return;
    ComputeNaturalSize(true);
    Core::C2DSize size = m_naturalSize;
    if (!m_autoWidth)
        size.width = m_fixedSize.width;
    if (!m_autoHeight)
        size.height = m_fixedSize.height;
    AdjustUpdatedSize(size);
    SetSize(size);
    m_sizeDirty.ClearDirty();
}

void CBaseGroupLayoutCell::SetAutoWidth(bool automatic)
{
    SetAndRelayout(m_autoWidth, automatic);
}

void CBaseGroupLayoutCell::SetAutoHeight(bool automatic)
{
    SetAndRelayout(m_autoHeight, automatic);
}

void CBaseGroupLayoutCell::SetAutoSize(bool automatic)
{
    if (m_autoWidth == automatic && m_autoHeight == automatic)
        return;
    m_autoWidth = automatic;
    m_autoHeight = automatic;
    Relayout();
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    SetAndRelayout(m_fixedSize, size);
}

void CBaseGroupLayoutCell::SetInternalAlign(const CInternalAlign& align)
{
    if (align.h == m_internalHAlign && align.v == m_internalVAlign)
        return;
    m_internalHAlign = align.h;
    m_internalVAlign = align.v;
    Relayout();
}

void CBaseGroupLayoutCell::SetInternalHAlign(Core::Align::EHAlign align)
{
    SetAndRelayout(m_internalHAlign, align);
}

void CBaseGroupLayoutCell::SetInternalVAlign(Core::Align::EVAlign align)
{
    SetAndRelayout(m_internalVAlign, align);
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    SetAndRelayout(m_hMargin, margin);
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    SetAndRelayout(m_vMargin, margin);
}

void CBaseGroupLayoutCell::MeasureElement(Core::C2DSize& out, const CLayoutElement& element, bool measure)
{
    ILayoutCell* cell = element.cell;
    if (measure)
        cell->UpdateSize();
    Core::C2DSize size = cell->GetSize();
    // A relative size left from an earlier placement must not feed the natural size: a child now
    // 200 wide with a minimum of 40 counts as 40. A negative relative value means unset, and a
    // negative minimum counts as 0.
    if (measure) {
        const Core::C2DSize minimum = cell->GetMinSize();
        if (element.options.GetRelativeWidth() >= 0.0f)
            size.width = minimum.width > 0 ? minimum.width : 0;
        if (element.options.GetRelativeHeight() >= 0.0f)
            size.height = minimum.height > 0 ? minimum.height : 0;
    }
    out = Scaled(size, cell->GetScaling());
}

Core::C2DSize CBaseGroupLayoutCell::GetScaledCellSize(const ILayoutCell* cell)
{
    if (cell == nullptr)
        return Core::C2DSize(0, 0);
    return Scaled(cell->GetSize(), cell->GetScaling());
}

void CBaseGroupLayoutCell::SetScaledCellSize(ILayoutCell* cell, const Core::C2DSize& scaled)
{
    if (cell == nullptr)
        return;
    const double k = cell->GetScaling();
    cell->SetSize(k > 0.0 ? Scaled(scaled, 1.0 / k) : Core::C2DSize(0, 0));
}

void CBaseGroupLayoutCell::ComputeChildOrigin(Core::C2DDoubleVector& out, const Core::C2DDoubleVector& origin,
    const Core::C2DPoint& position, double absoluteScaling) const
{
    const double a = absoluteScaling;
    // Dividing out the cell's own scaling leaves the parent's: at 3 absolute and 2 own, an offset
    // of 10 moves the content by 15, a margin of 10 by 30. A scaling of 0 cannot be divided out,
    // so the factor is then 1.
    const double f = GetScaling() != 0.0 ? a / GetScaling() : 1.0;
    out.x = origin.x + a * (static_cast<double>(m_hMargin) + position.x) + m_offset.x * f;
    out.y = origin.y + a * (static_cast<double>(m_vMargin) + position.y) + m_offset.y * f;
}

} // namespace Zorvik::Layout
