/*
 * Answers which light widget takes the mouse at a point, skipping the search of the tree while the
 * last answer still holds. A miss runs the full search, and Remember then works out a rectangle
 * around the point by starting from the whole plane, cutting away widgets that would be asked
 * earlier and shrinking it to the widgets on the way up to the root. All coordinates are relative
 * to the root and kept in 64 bits, so that adding up 32-bit positions doesn't overflow.
 */
#include "Zorvik/GUI/CLightWidgetTargetCache.h"

#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/GUI/CLightWidgetAdapterInput.h"

#include <algorithm>

namespace Zorvik::GUI {

namespace {

// How many children of the parent lie at and below the child; 0 when it is none of them.
std::size_t CountChildrenUpTo(const CLightWidget& parent, const CLightWidget& child)
{
    // Counts from the top of the stack down. For the child at index 2 the answer is 3, which is
    // also the index of the first sibling above it.
    for (std::size_t count = parent.GetChildCount(); count > 0; --count)
        if (parent.GetLightChildAt(count - 1) == &child)
            return count;
    return 0;
}

double CountPoints(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    // Both edges are inclusive, hence the added ones. The product is taken in double because the
    // full 32-bit plane has 2^64 points, too many for a 64-bit integer.
    return static_cast<double>(right - left + 1) * static_cast<double>(bottom - top + 1);
}

} // namespace

void CLightWidgetTargetCache::CBounds::KeepInside(const CLightWidget& widget, std::int64_t x, std::int64_t y)
{
    const Core::C2DSize size = widget.GetLastKnownSize();
    // Points on the widget's edge are left out: at x 10 with width 20 the columns kept are 11 to
    // 29.
    left = std::max(left, x + 1);
    top = std::max(top, y + 1);
    right = std::min(right, x + size.width - 1);
    bottom = std::min(bottom, y + size.height - 1);
}

bool CLightWidgetTargetCache::CBounds::CutAway(const CLightWidget& widget, std::int64_t x, std::int64_t y,
                                               const Core::C2DPoint& point)
{
    const Core::C2DSize size = widget.GetLastKnownSize();
    const std::int64_t inLeft = x + 1;
    const std::int64_t inTop = y + 1;
    const std::int64_t inRight = x + size.width - 1;
    const std::int64_t inBottom = y + size.height - 1;
    // A widget too small to have inner points, or one clear of the rectangle, takes nothing away.
    if (inLeft > inRight || inTop > inBottom || inLeft > right || inRight < left || inTop > bottom || inBottom < top)
        return true;
    // Of the cuts that keep the point, the one that keeps the most.
    CBounds best = *this;
    double kept = -1;
    const auto consider = [&](bool keepsPoint, CBounds cut) {
        const double count = CountPoints(cut.left, cut.top, cut.right, cut.bottom);
        if (keepsPoint && count > kept) {
            best = cut;
            kept = count;
        }
    };
    // Up to two cuts can keep the point. With bounds 0 to 99 both ways, a 20 by 20 widget at (40,
    // 20) and the point (10, 10), the left part keeps 41 * 100 = 4100 points and the upper part
    // 100 * 21 = 2100, so the left part wins.
    consider(point.x < inLeft, CBounds{left, top, inLeft - 1, bottom});
    consider(point.x > inRight, CBounds{inRight + 1, top, right, bottom});
    consider(point.y < inTop, CBounds{left, top, right, inTop - 1});
    consider(point.y > inBottom, CBounds{left, inBottom + 1, right, bottom});
    // No cut kept the point, so it lies strictly inside the widget.
    if (kept < 0)
        return false;
    *this = best;
    return true;
}

ILightWidget* CLightWidgetTargetCache::FindMouseTargetAt(CLightWidget& root, const Core::C2DPoint& point)
{
    // Read before the search: should the layout change while it runs, the answer is stored under
    // the older number and the next call searches again.
    const std::uint64_t generation = CLightWidget::GetLayoutGeneration();
    // The generation is compared before the remembered widget is used, since a widget leaving its
    // tree on destruction counts as a layout change and its pointer must not be followed.
    if (m_found != nullptr && m_root == &root && m_generation == generation && m_bounds.Contains(point)) {
        if (!root.IsVisible())
            return nullptr;
        const Core::C2DPoint inFound(static_cast<std::int32_t>(point.x - m_x), static_cast<std::int32_t>(point.y - m_y));
        if (CLightWidgetAdapterInput::TakesMouseAt(*m_found, inFound))
            return m_found;
    }
    ILightWidget* found = CLightWidgetAdapterInput::FindMouseTargetAt(root, point);
    // Remember overwrites the place and the bounds even when it fails, so the old answer is
    // dropped first.
    m_found = nullptr;
    if (found != nullptr && Remember(root, *found, point)) {
        m_root = &root;
        m_found = found;
        m_generation = generation;
    }
    return found;
}

bool CLightWidgetTargetCache::Remember(CLightWidget& root, ILightWidget& found, const Core::C2DPoint& point)
{
    auto* widget = dynamic_cast<CLightWidget*>(&found);
    if (widget == nullptr)
        return false;
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Adds up the positions from the widget to just below the root, and fails if the chain ends or
    // meets another kind of widget before the root.
    for (const CLightWidget* node = widget; node != &root;) {
        x += node->GetPosition().x;
        y += node->GetPosition().y;
        node = dynamic_cast<const CLightWidget*>(node->GetParent());
        if (node == nullptr)
            return false;
    }
    m_x = x;
    m_y = y;
    m_bounds = CBounds();
    // The widget's children are asked before the widget itself, so all of them count from index 0.
    if (!CutAwayChildrenFrom(*widget, 0, x, y, point))
        return false;
    // Up the ancestors, x and y following each one's place in the root.
    for (const CLightWidget* node = widget; node != &root;) {
        m_bounds.KeepInside(*node, x, y);
        // Not null here: the first walk has already followed this same chain up to the root.
        const auto* parent = dynamic_cast<const CLightWidget*>(node->GetParent());
        x -= node->GetPosition().x;
        y -= node->GetPosition().y;
        const std::size_t above = CountChildrenUpTo(*parent, *node);
        if (above == 0 || !CutAwayChildrenFrom(*parent, above, x, y, point))
            return false;
        node = parent;
    }
    // KeepInside doesn't look at the point, so a point on the edge of a widget may have been cut
    // off.
    return m_bounds.Contains(point);
}

bool CLightWidgetTargetCache::CutAwayChildrenFrom(const CLightWidget& parent, std::size_t first, std::int64_t x,
                                                  std::int64_t y, const Core::C2DPoint& point)
{
    for (std::size_t i = first; i < parent.GetChildCount(); ++i) {
        const CLightWidget* child = parent.GetLightChildAt(i);
        // The area of a child of another kind isn't known here, so nothing can be remembered
        // around it.
        if (child == nullptr)
            return false;
        if (child->IsShown() &&
            !m_bounds.CutAway(*child, x + child->GetPosition().x, y + child->GetPosition().y, point))
            return false;
    }
    return true;
}

} // namespace Zorvik::GUI
