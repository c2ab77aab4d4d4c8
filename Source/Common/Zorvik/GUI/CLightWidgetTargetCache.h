#pragma once

#include "Zorvik/Core/C2DPoint.h"

#include <cstdint>

namespace Zorvik::GUI {

class CLightWidget;
class ILightWidget;

// Finds the mouse target of a tree of light widgets as CLightWidgetAdapterInput's search does,
// and remembers where its answer holds: the widget found and a rectangle around the point in
// which every point lies strictly inside the widget's ancestors and clear of their siblings
// above and of the widget's own shown children, so that the search would ask that widget
// before any other. While no light widget has changed its layout since (see
// CLightWidget::GetLayoutGeneration), a point in the rectangle asks the widget alone; when the
// widget declines the point, or the layout changed, the whole tree is searched again.
class CLightWidgetTargetCache {
public:
    ILightWidget* FindMouseTargetAt(CLightWidget& root, const Core::C2DPoint& point);

private:
    // Points with inclusive edges; at first every point there is.
    struct CBounds {
        bool Contains(const Core::C2DPoint& point) const
        {
            return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
        }
        // Keeps the points strictly inside the widget's rectangle at the origin.
        void KeepInside(const CLightWidget& widget, std::int64_t x, std::int64_t y);
        // Cuts away the points strictly inside the widget's rectangle at the origin, keeping
        // the point and as much as can be kept around it; false when the point is among them.
        bool CutAway(const CLightWidget& widget, std::int64_t x, std::int64_t y, const Core::C2DPoint& point);

        std::int64_t left = INT32_MIN;
        std::int64_t top = INT32_MIN;
        std::int64_t right = INT32_MAX;
        std::int64_t bottom = INT32_MAX;
    };

    // Works out the rectangle for the widget found at the point; false when the widget, an
    // ancestor or a widget that could be asked before it is not a light widget of this
    // toolkit's own kind, or the point lies in a widget that declined it.
    bool Remember(CLightWidget& root, ILightWidget& found, const Core::C2DPoint& point);
    // Cuts away the shown children of the parent from the one at the index up.
    bool CutAwayChildrenFrom(const CLightWidget& parent, std::size_t first, std::int64_t x, std::int64_t y,
                             const Core::C2DPoint& point);

    CLightWidget* m_root = nullptr;
    // Null: nothing remembered.
    ILightWidget* m_found = nullptr;
    std::uint64_t m_generation = 0;
    // The found widget's place in the root.
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
    CBounds m_bounds;
};

} // namespace Zorvik::GUI
