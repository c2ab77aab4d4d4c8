/*
 * Turns the size a group has been given into a size and a place for each child. Place settles
 * relative sizes first, then hands out the space that is left by flex weight, then arranges. A
 * sizing pass that changed something recomputes the natural size without measuring, because the
 * next step takes its spare space from it. Positions count from inside the margins, and PlaceChild
 * turns them into origins with m_origin, which therefore has to be stored before anything is
 * arranged.
 */
#include "Zorvik/Layout/CGroupLayoutCell.h"

#include "Zorvik/Layout/CLayoutAxis.h"
#include "Zorvik/Layout/LayoutRounding.h"

#include <algorithm>
#include <vector>

// How a group places its children: relative sizes, flexible sizes and spacing, then the
// arrangement in a line, in wrapped lines or in a stack.

namespace Zorvik::Layout {

void CGroupLayoutCell::Place(const Core::C2DDoubleVector& origin, const Core::C2DPoint& position)
{
    if (!IsDisplayedInTree()) {
        Walk([](CLayoutElement& element) { element.cell->Place(Core::C2DDoubleVector(), Core::C2DPoint()); });
        return;
    }
    m_origin = origin;
    SetPlacedPosition(position, true);

    // Each child reports at most one size and one position change for the whole placement.
    std::vector<bool> notifying;
    // Keeps what each child returned, in Walk order; the loop at the end reads the values back by
    // index, so neither the flip setting nor the list may change in between. A child whose
    // notifications were already off stays off.
    Walk([&](CLayoutElement& element) { notifying.push_back(element.cell->EnableNotifications(false)); });

    const double flexTotal = ApplyRelativeSizes();
    const bool linear = m_layoutType == kLayoutHorizontal || m_layoutType == kLayoutVertical;
    const CLayoutAxis main = m_layoutType == kLayoutVertical ? CLayoutAxis::Vertical() : CLayoutAxis::Horizontal();
    // When wrapping, flex is left to the temporary lines of ArrangeReflow, each of which shares
    // out its own spare space.
    if (flexTotal != 0.0 && !m_reflow) {
        if (linear)
            ApplyLinearFlex(main, flexTotal);
        else if (m_layoutType == kLayoutStack)
            ApplyStackFlex(flexTotal);
    }
    if (linear && m_reflow)
        ArrangeReflow(main);
    else if (linear)
        ArrangeLinear(main);
    else if (m_layoutType == kLayoutStack)
        ArrangeStack();

    std::size_t index = 0;
    Walk([&](CLayoutElement& element) {
        if (notifying[index++])
            element.cell->EnableNotifications(true);
    });
}

// Gives children of relative width or height their share of the inner box; returns the flex
// total, the weight that divides spare space (spacing counts as one more weight).
double CGroupLayoutCell::ApplyRelativeSizes()
{
    const Core::C2DSize size = GetSize();
    const double innerWidth = size.width - 2.0 * GetHMargin();
    const double innerHeight = size.height - 2.0 * GetVMargin();
    double flexTotal = m_spacingFlex;
    bool changed = false;
    Walk([&](CLayoutElement& element) {
        if (!element.cell->IsDisplayed())
            return;
        const CLayoutOptions& options = element.options;
        const Core::C2DSize scaled = GetScaledCellSize(element.cell);
        Core::C2DSize s = scaled;
        // In a stack the largest weight decides; in a line the weights add up.
        if (m_layoutType == kLayoutStack)
            flexTotal = std::max(flexTotal, static_cast<double>(options.GetFlex()));
        else
            flexTotal += options.GetFlex();
        // Truncated so that rounding cannot push the shares past the inner box: two halves of 101
        // take 50 each, where rounding up would take 102. A negative value means no relative size.
        if (options.GetRelativeWidth() >= 0.0f)
            s.width = Truncate(innerWidth * static_cast<double>(options.GetRelativeWidth()));
        if (options.GetRelativeHeight() >= 0.0f)
            s.height = Truncate(innerHeight * static_cast<double>(options.GetRelativeHeight()));
        if (!(s == scaled)) {
            SetScaledCellSize(element.cell, s);
            changed = true;
        }
    });
    // Measuring again would count the relative children at their minimum instead of the size just
    // given.
    if (changed)
        ComputeNaturalSize(false);
    return flexTotal;
}

void CGroupLayoutCell::ApplyLinearFlex(const CLayoutAxis& main, double flexTotal)
{
    // A group of 200 with a natural size of 140 has 60 to spare; weights of 1 and 2 add 20 and 40.
    // Place calls this with a total other than 0, so the division below is defined.
    const Wide spare = Wide{main.Of(GetSize())} - main.Of(m_naturalSize);
    if (spare == 0)
        return;
    // Negative when the group is too small: flexible children shrink.
    const double extra = spare / flexTotal;
    double carry = 0.0;
    int count = 0;
    bool changed = false;
    Walk([&](CLayoutElement& element) {
        if (!element.cell->IsDisplayed())
            return;
        ++count;
        const double flex = element.options.GetFlex();
        if (flex == 0.0)
            return;
        const Core::C2DSize scaled = GetScaledCellSize(element.cell);
        Core::C2DSize s = scaled;
        // The rounding error passes to the next flexible child: 100 over three equal weights gives
        // 33, 34 and 33.
        carry = extra * flex + carry;
        const int r = Round(carry);
        carry -= r;
        main.Of(s) = Saturated(Wide{main.Of(s)} + r);
        if (!(s == scaled)) {
            SetScaledCellSize(element.cell, s);
            changed = true;
        }
    });
    // The spacing's share is split over the gaps, together with what rounding left: a share of 20
    // among three children adds 10 to each of the two gaps. A lone child has no gap, so that share
    // stays spare and falls to the internal alignment.
    if (count - 1 > 0 && m_spacingFlex != 0.0) {
        m_effectiveSpacing = (m_spacingFlex * extra + carry) / (count - 1) + m_spacing;
        ComputeNaturalSize(false);
    } else if (changed) {
        ComputeNaturalSize(false);
    }
}

// Each flexible child grows toward the inner box by its share of the largest weight.
void CGroupLayoutCell::ApplyStackFlex(double flexTotal)
{
    const Core::C2DSize size = GetSize();
    const double innerWidth = size.width - 2.0 * GetHMargin();
    const double innerHeight = size.height - 2.0 * GetVMargin();
    bool changed = false;
    Walk([&](CLayoutElement& element) {
        const double flex = element.options.GetFlex();
        if (!element.cell->IsDisplayed() || flex == 0.0)
            return;
        // A child whose weight equals the total fills the inner box; at half of it, a child of 40
        // in an inner width of 100 gets 40 + 30 = 70. A child larger than the box shrinks in the
        // same way.
        const double k = flex / flexTotal;
        const Core::C2DSize scaled = GetScaledCellSize(element.cell);
        Core::C2DSize s = scaled;
        s.width = Saturated(Wide{s.width} + Round((innerWidth - s.width) * k));
        s.height = Saturated(Wide{s.height} + Round((innerHeight - s.height) * k));
        if (!(s == scaled)) {
            SetScaledCellSize(element.cell, s);
            changed = true;
        }
    });
    if (changed)
        ComputeNaturalSize(false);
}

int CGroupLayoutCell::AlignedPosition(
    const CLayoutAxis& axis, const CLayoutOptions& options, const Core::C2DSize& scaled) const
{
    const Wide margin = axis.MarginOf(*this);
    if (axis.IsPositionSet(options))
        return Saturated(axis.PositionOf(options) - margin);
    // Results count from inside the margin, which ComputeChildOrigin adds back. A child of 40 in a
    // size of 100 with a margin of 10 leaves 60 free: case 1 gives 20 and lands at 30, the centre;
    // case 2 gives 40 and lands at 50, ending 10 before the edge.
    const Wide free = Wide{axis.Of(GetSize())} - axis.Of(scaled);
    switch (axis.AlignOf(options)) {
    case 1:
        return Saturated(free / 2 - margin);
    case 2:
        return Saturated(free - 2 * margin);
    default:
        return 0;
    }
}

void CGroupLayoutCell::PlaceChild(ILayoutCell* cell, const Core::C2DPoint& position)
{
    Core::C2DDoubleVector childOrigin;
    ComputeChildOrigin(childOrigin, m_origin, position, GetAbsoluteScaling());
    cell->Place(childOrigin, position);
}

void CGroupLayoutCell::ArrangeLinear(const CLayoutAxis& main)
{
    const CLayoutAxis cross = main.Other();
    Wide cursor = 0;
    // Spare space that no weight has taken shifts the whole line: 60 moves it by 30 for an
    // alignment of 1 and by 60 for 2. It is negative when the children do not fit, and such a line
    // starts before the margin.
    const Wide spare = Wide{main.Of(GetSize())} - main.Of(m_naturalSize);
    if (spare != 0) {
        const int align = main.InternalAlignOf(*this);
        cursor += align == 1 ? spare / 2 : align == 2 ? spare : 0;
    }
    double carry = 0.0;
    Walk([&](CLayoutElement& element) {
        if (!element.cell->IsDisplayed()) {
            element.cell->Place(Core::C2DDoubleVector(), Core::C2DPoint());
            return;
        }
        const Core::C2DSize s = GetScaledCellSize(element.cell);
        Core::C2DPoint position;
        main.Of(position) = Saturated(main.IsPositionSet(element.options)
                ? Wide{main.PositionOf(element.options)} - main.MarginOf(*this)
                : cursor);
        cross.Of(position) = AlignedPosition(cross, element.options, s);
        PlaceChild(element.cell, position);
        // Same start, order and rounding as in ComputeLinearNaturalSize, so the gaps match those
        // counted in the natural size.
        const double t = carry + m_effectiveSpacing;
        const int gap = Round(t);
        carry = t - gap;
        // An explicitly placed child moves the cursor as well.
        cursor = Wide{main.Of(position)} + main.Of(s) + gap;
    });
}

void CGroupLayoutCell::ArrangeStack()
{
    const CLayoutAxis horizontal = CLayoutAxis::Horizontal();
    const CLayoutAxis vertical = CLayoutAxis::Vertical();
    Walk([&](CLayoutElement& element) {
        const Core::C2DSize s = GetScaledCellSize(element.cell);
        const Core::C2DPoint position(
            AlignedPosition(horizontal, element.options, s), AlignedPosition(vertical, element.options, s));
        PlaceChild(element.cell, position);
    });
}

// The wrapped lines are laid out by a temporary tree that applies the line rules to
// placeholders of the children's sizes: a cross-axis group of lines, each a group of this
// group's kind. The children then take their placeholders' sizes and places.
void CGroupLayoutCell::ArrangeReflow(const CLayoutAxis& main)
{
    const CLayoutAxis cross = main.Other();
    const ELayoutType lineType = main.IsVertical() ? kLayoutVertical : kLayoutHorizontal;
    const ELayoutType linesType = main.IsVertical() ? kLayoutHorizontal : kLayoutVertical;
    const CInternalAlign align{GetInternalHAlign(), GetInternalVAlign()};
    const Wide limit = main.Of(GetSize()) - 2 * Wide{main.MarginOf(*this)};

    CGroupLayoutCell lines(GetSize(), GetHMargin(), GetVMargin(), cross.MarginOf(*this), linesType);
    lines.SetSize(GetSize());
    lines.SetAutoSize(false);
    lines.SetInternalAlign(align);

    // The lines own the placeholders and the outer group owns the lines, so the pointers hold
    // until the function returns.
    struct CPlaced {
        CLayoutElement* element;
        const CGroupLayoutCell* placeholder;
        const CGroupLayoutCell* line;
    };
    std::vector<CPlaced> placed;
    CGroupLayoutCell* line = nullptr;
    Wide extent = 0;
    double carry = 0.0;
    Walk([&](CLayoutElement& element) {
        if (!element.cell->IsDisplayed()) {
            element.cell->Place(Core::C2DDoubleVector(), Core::C2DPoint());
            return;
        }
        const Core::C2DSize s = GetScaledCellSize(element.cell);
        auto* placeholder = new CGroupLayoutCell(s, 0, 0, 0, kLayoutVertical);
        placeholder->SetAutoSize(false);
        // The same wrapping test as in ComputeReflowNaturalSize, but against the size the group
        // really has.
        if (line == nullptr || extent + main.Of(s) > limit) {
            Core::C2DSize lineSize(0, 0);
            main.Of(lineSize) = Saturated(limit);
            line = new CGroupLayoutCell(lineSize, 0, 0, m_spacing, lineType);
            line->SetSpacingFlex(m_spacingFlex);
            line->SetInternalAlign(align);
            // The length of a line is fixed at the limit, so that flex and alignment have space to
            // work with; its breadth stays automatic and follows its broadest child.
            if (main.IsVertical())
                line->SetAutoHeight(false);
            else
                line->SetAutoWidth(false);
            lines.AddCell(line, CLayoutOptions(), 1);
            extent = 0;
        }
        line->AddCell(placeholder, element.options, 1);
        placed.push_back({&element, placeholder, line});
        extent = main.IsPositionSet(element.options) ? Wide{main.Of(s)} + main.PositionOf(element.options)
                                                     : extent + main.Of(s);
        const double t = carry + m_effectiveSpacing;
        const int gap = Round(t);
        carry = t - gap;
        extent += gap;
    });
    lines.LayoutAt(Core::C2DDoubleVector());

    // Flex or relative sizes may have changed a placeholder, so its size is converted back into
    // the child's units. A placeholder at (0, 50) in a line at (70, 0) puts the child at (70, 50);
    // the lines have no margins to add.
    for (const CPlaced& p : placed) {
        SetScaledCellSize(p.element->cell, GetScaledCellSize(p.placeholder));
        Core::C2DPoint position = p.placeholder->GetPosition();
        position.x = Saturated(Wide{position.x} + p.line->GetPosition().x);
        position.y = Saturated(Wide{position.y} + p.line->GetPosition().y);
        PlaceChild(p.element->cell, position);
    }
}

} // namespace Zorvik::Layout
