/*
 * Keeps the list of children and works out the size they need together, in a line, in wrapped
 * lines or in a stack. Adding or removing a child and changing a setting end in Relayout; the base
 * class calls ComputeNaturalSize with measuring on, and placement calls it again with measuring
 * off. Each child's options live in its list node, whose address stays valid while other nodes
 * come and go; the child and the caller of AddCell both hold pointers into it.
 */
#include "Zorvik/Layout/CGroupLayoutCell.h"

#include "Zorvik/Layout/CLayoutAxis.h"
#include "Zorvik/Layout/LayoutRounding.h"

#include <algorithm>

namespace Zorvik::Layout {

CGroupLayoutCell::CGroupLayoutCell(
    int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, ELayoutType layoutType)
    : CGroupLayoutCell(Core::C2DSize(fixedWidth, fixedHeight), hMargin, vMargin, spacing, layoutType)
{
}

CGroupLayoutCell::CGroupLayoutCell(
    const Core::C2DSize& fixedSize, int hMargin, int vMargin, int spacing, ELayoutType layoutType)
    : CBaseGroupLayoutCell(hMargin, vMargin), m_insertionPoint(m_elements.end()), m_spacing(spacing),
      m_effectiveSpacing(spacing), m_layoutType(layoutType)
{
    // Has no effect on the size until a dimension stops being automatic, since both start out
    // automatic.
    m_fixedSize = fixedSize;
}

// Borrowed children are not touched: their owner may have destroyed them already.
CGroupLayoutCell::~CGroupLayoutCell()
{
    for (CLayoutElement& element : m_elements)
        if (element.cell != nullptr && element.owned == 1)
            delete element.cell;
}

// A child the group lets go of without deleting it forgets the group too: its options pointer
// would otherwise outlive the copy it points to.
void CGroupLayoutCell::ForgetElement(CLayoutElement& element, bool deleteOwned)
{
    element.options.GetChangedEvent().RemoveListener(&m_relayoutCommand);
    if (element.owned == 1 && deleteOwned)
        delete element.cell;
    else
        element.cell->SetParent(nullptr, nullptr);
    // Walk skips an element without a cell, so it cannot reach a deleted child before the element
    // leaves the list.
    element.cell = nullptr;
}

void CGroupLayoutCell::Clear()
{
    for (CLayoutElement& element : m_elements) {
        if (element.cell == nullptr)
            continue;
        // Runs for borrowed children too, and before the element is forgotten, while the pointer
        // is still there to use.
        element.cell->Clear();
        ForgetElement(element, true);
    }
    m_elements.clear();
    m_insertionPoint = m_elements.end();
    Relayout();
}

void CGroupLayoutCell::EnableLayout(bool enable, bool update)
{
    Walk([&](CLayoutElement& element) { element.cell->EnableLayout(enable, false); });
    CLayoutCell::EnableLayout(enable, update);
}

bool CGroupLayoutCell::EnableNotifications(bool enable)
{
    Walk([&](CLayoutElement& element) { element.cell->EnableNotifications(enable); });
    return CLayoutCell::EnableNotifications(enable);
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned)
{
    if (cell == nullptr)
        return nullptr;
    // Inserted before the insertion point, which stays after it: successive calls keep order.
    CLayoutElement& element = *m_elements.emplace(m_insertionPoint, cell, options, owned);
    cell->SetParent(this, &element.options);
    Relayout();
    element.options.GetChangedEvent().AddListener(&m_relayoutCommand);
    return &element.options;
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteOwned)
{
    // The insertion point may be the very node about to be erased, so it goes back to the end
    // first, even when the cell is not found: with A, B, C and insertion after A, removing B makes
    // the next cell follow C.
    m_insertionPoint = m_elements.end();
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
        [cell](const CLayoutElement& element) { return element.cell == cell && cell != nullptr; });
    if (it == m_elements.end())
        return;
    ForgetElement(*it, deleteOwned);
    m_elements.erase(it);
    Relayout();
}

// Null puts the next cell at the front; a cell that is not in the list puts it at the end.
void CGroupLayoutCell::SetInsertAfter(ILayoutCell* cell)
{
    if (GetInsertAfter() == cell)
        return;
    m_insertionPoint = m_elements.begin();
    if (cell == nullptr)
        return;
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
        [cell](const CLayoutElement& element) { return element.cell == cell; });
    m_insertionPoint = it == m_elements.end() ? it : std::next(it);
}

ILayoutCell* CGroupLayoutCell::GetInsertAfter() const
{
    if (m_elements.empty() || m_insertionPoint == m_elements.begin())
        return nullptr;
    return std::prev(CElements::const_iterator(m_insertionPoint))->cell;
}

void CGroupLayoutCell::SetLayoutType(int layoutType)
{
    SetAndRelayout(m_layoutType, layoutType);
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    SetAndRelayout(m_spacing, spacing);
}

void CGroupLayoutCell::SetSpacingFlex(double spacingFlex)
{
    SetAndRelayout(m_spacingFlex, spacingFlex);
}

void CGroupLayoutCell::SetReflow(bool reflow)
{
    SetAndRelayout(m_reflow, reflow);
}

void CGroupLayoutCell::SetFlip(bool flip)
{
    SetAndRelayout(m_flip, flip);
}

void CGroupLayoutCell::ComputeNaturalSize(bool measure)
{
    // A measuring pass drops the gap widened by the last placement. A pass without measuring keeps
    // it, so the natural size then includes the widened gaps.
    if (measure)
        m_effectiveSpacing = m_spacing;
    switch (m_layoutType) {
    case kLayoutHorizontal:
    case kLayoutVertical: {
        const CLayoutAxis main = m_layoutType == kLayoutVertical ? CLayoutAxis::Vertical() : CLayoutAxis::Horizontal();
        if (m_reflow)
            ComputeReflowNaturalSize(main, measure);
        else
            ComputeLinearNaturalSize(main, measure);
        break;
    }
    case kLayoutStack:
        ComputeStackNaturalSize(measure);
        break;
    default:
        break;
    }
}

// With a margin of 10, a spacing of 5 and children of 30 and 40, the extent is 10 + 30 + 5 + 40 +
// 5, less the last gap, plus 10, which is 90. With no child displayed the main dimension is two
// margins and the cross dimension 0.
void CGroupLayoutCell::ComputeLinearNaturalSize(const CLayoutAxis& main, bool measure)
{
    const CLayoutAxis cross = main.Other();
    const Wide mainMargin = main.MarginOf(*this);
    const Wide crossMargin = cross.MarginOf(*this);
    Wide extent = mainMargin;
    Wide widest = 0;
    int count = 0;
    int gap = 0;
    double carry = 0.0;
    Walk([&](CLayoutElement& element) {
        if (!element.cell->IsDisplayed())
            return;
        ++count;
        Core::C2DSize m;
        MeasureElement(m, element, measure);
        // An explicit position restarts the running extent there.
        if (main.IsPositionSet(element.options))
            extent = Wide{main.PositionOf(element.options)} + main.Of(m);
        else
            extent += main.Of(m);
        // The rounding error moves on to the next gap: a spacing of 3.4 gives gaps of 3, 4 and 3,
        // so the sum stays within a unit of the exact one.
        const double t = carry + m_effectiveSpacing;
        gap = Round(t);
        extent += gap;
        carry = t - gap;
        // An explicit position counts from the cell's edge and already covers the near margin:
        // with a margin of 10, a child of 20 at position 15 needs 45, one without a position 40.
        const Wide outer = cross.IsPositionSet(element.options)
            ? Wide{cross.PositionOf(element.options)} + cross.Of(m) + crossMargin
            : cross.Of(m) + 2 * crossMargin;
        widest = std::max(widest, outer);
    });
    if (count > 0)
        extent -= gap;
    main.Of(m_naturalSize) = Saturated(extent + mainMargin);
    cross.Of(m_naturalSize) = Saturated(widest);
}

// The extent at which lines wrap. An automatic or explicitly sized dimension uses the maximum
// size, where a negative value means no limit, and without a limit the size the cell has now.
int CGroupLayoutCell::GetAvailableExtent(const CLayoutAxis& axis) const
{
    const bool automatic = axis.IsVertical() ? m_autoHeight : m_autoWidth;
    const bool explicitSize = axis.IsVertical() ? IsExplicitHeight() : IsExplicitWidth();
    if (!automatic && !explicitSize)
        return axis.Of(m_fixedSize);
    const int maximum = axis.Of(GetMaxSize());
    return maximum >= 0 ? maximum : axis.Of(GetSize());
}

// Children wrap into further columns (vertical) or rows (horizontal) once one is full.
void CGroupLayoutCell::ComputeReflowNaturalSize(const CLayoutAxis& main, bool measure)
{
    const CLayoutAxis cross = main.Other();
    const Wide mainMargin = main.MarginOf(*this);
    const Wide crossMargin = cross.MarginOf(*this);
    const Wide limit = GetAvailableExtent(main) - 2 * mainMargin;
    Wide naturalMain = 0;
    Wide naturalCross = 0;
    Wide lineExtent = 0;
    Wide lineBreadth = 0;
    int inLine = 0;
    int gap = 0;
    double carry = 0.0; // runs on across lines
    Walk([&](CLayoutElement& element) {
        if (!element.cell->IsDisplayed())
            return;
        Core::C2DSize m;
        MeasureElement(m, element, measure);
        const bool positioned = main.IsPositionSet(element.options);
        const Wide position = positioned ? main.PositionOf(element.options) : 0;
        // The extent already includes the gap after the last child. With a limit of 100 and gaps
        // of 10, children of 40 and 50 share a line (50 + 50), and one of 20 starts the next. A
        // child longer than the limit still gets a line.
        if (inLine > 0 && lineExtent + main.Of(m) <= limit) {
            lineExtent = positioned ? main.Of(m) + position : lineExtent + main.Of(m);
        } else {
            naturalMain = std::max(naturalMain, lineExtent - gap);
            lineExtent = positioned ? main.Of(m) + position : main.Of(m);
            // Finished lines are separated by the cross margin, the same distance that
            // ArrangeReflow uses as spacing between them.
            naturalCross += lineBreadth + (inLine > 0 ? crossMargin : 0);
            lineBreadth = 0;
            inLine = 0;
        }
        const double t = carry + m_effectiveSpacing;
        gap = Round(t);
        lineExtent += gap;
        carry = t - gap;
        const Wide breadth = cross.IsPositionSet(element.options)
            ? crossMargin + cross.PositionOf(element.options) + cross.Of(m)
            : cross.Of(m);
        lineBreadth = std::max(lineBreadth, breadth);
        ++inLine;
    });
    if (inLine > 0)
        lineExtent -= gap;
    main.Of(m_naturalSize) = Saturated(std::max(naturalMain, lineExtent) + 2 * mainMargin);
    cross.Of(m_naturalSize) = Saturated(naturalCross + lineBreadth + 2 * crossMargin);
}

void CGroupLayoutCell::ComputeStackNaturalSize(bool measure)
{
    const Wide hMargin = GetHMargin();
    const Wide vMargin = GetVMargin();
    Wide naturalWidth = 0;
    Wide naturalHeight = 0;
    Walk([&](CLayoutElement& element) {
        if (!element.cell->IsDisplayed())
            return;
        Core::C2DSize m;
        MeasureElement(m, element, measure);
        const CLayoutOptions& options = element.options;
        // The largest need wins in each dimension. With margins of 10, a child 50 wide needs 70,
        // or 10 + 30 + 50 = 90 at an explicit position of 30.
        const Wide width = options.IsHPositionSet() ? hMargin + options.GetHPosition() + m.width : m.width + 2 * hMargin;
        const Wide height = options.IsVPositionSet() ? vMargin + options.GetVPosition() + m.height : m.height + 2 * vMargin;
        naturalWidth = std::max(naturalWidth, width);
        naturalHeight = std::max(naturalHeight, height);
    });
    m_naturalSize = Core::C2DSize(Saturated(naturalWidth), Saturated(naturalHeight));
}

} // namespace Zorvik::Layout
