#pragma once

#include "Zorvik/GUI/IDragDrop.h"

#include <vector>

namespace Zorvik::GUI {

// The drag sources and drop targets registered on one widget, in registration order; it
// owns none of them. Lookups take the latest registration that accepts the point.
class CDragDropRegistry {
public:
    bool AddSource(IDragDropSource* source);
    bool AddTarget(IDragDropTarget* target);
    // Remove the first equal entry; false when there is none.
    bool RemoveSource(IDragDropSource* source);
    bool RemoveTarget(IDragDropTarget* target);
    IDragDropSource* FindSourceAt(const Core::C2DPoint& point) const;
    IDragDropTarget* FindTargetAt(const Core::C2DPoint& point) const;
    void Clear();

    const std::vector<IDragDropSource*>& GetSources() const { return m_sources; }
    const std::vector<IDragDropTarget*>& GetTargets() const { return m_targets; }

private:
    std::vector<IDragDropSource*> m_sources;
    std::vector<IDragDropTarget*> m_targets;
};

} // namespace Zorvik::GUI
