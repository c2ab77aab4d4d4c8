#pragma once

#include "Zorvik/Layout/CBaseGroupLayoutCell.h"

#include <cstdint>

namespace Zorvik::Layout {

// One axis of the layout arithmetic: what a size, a point, a child's options and a group
// mean along it. Groups write each rule once and run it along their main or cross axis.
class CLayoutAxis {
public:
    static CLayoutAxis Horizontal() { return CLayoutAxis(false); }
    static CLayoutAxis Vertical() { return CLayoutAxis(true); }

    CLayoutAxis Other() const { return CLayoutAxis(!m_vertical); }
    bool IsVertical() const { return m_vertical; }

    std::int32_t& Of(Core::C2DSize& size) const { return m_vertical ? size.height : size.width; }
    std::int32_t Of(const Core::C2DSize& size) const { return m_vertical ? size.height : size.width; }
    std::int32_t& Of(Core::C2DPoint& point) const { return m_vertical ? point.y : point.x; }
    std::int32_t Of(const Core::C2DPoint& point) const { return m_vertical ? point.y : point.x; }

    bool IsPositionSet(const CLayoutOptions& options) const
    {
        return m_vertical ? options.IsVPositionSet() : options.IsHPositionSet();
    }
    int PositionOf(const CLayoutOptions& options) const
    {
        return m_vertical ? options.GetVPosition() : options.GetHPosition();
    }
    // 0 start, 1 center, 2 end, on either axis.
    int AlignOf(const CLayoutOptions& options) const
    {
        return m_vertical ? static_cast<int>(options.GetVAlign()) : static_cast<int>(options.GetHAlign());
    }
    double RelativeOf(const CLayoutOptions& options) const
    {
        return m_vertical ? options.GetRelativeHeight() : options.GetRelativeWidth();
    }
    int MarginOf(const IGroupLayoutCell& group) const
    {
        return m_vertical ? group.GetVMargin() : group.GetHMargin();
    }
    int InternalAlignOf(const IGroupLayoutCell& group) const
    {
        return m_vertical ? static_cast<int>(group.GetInternalVAlign())
                          : static_cast<int>(group.GetInternalHAlign());
    }

private:
    explicit CLayoutAxis(bool vertical) : m_vertical(vertical) {}

    bool m_vertical;
};

} // namespace Zorvik::Layout
