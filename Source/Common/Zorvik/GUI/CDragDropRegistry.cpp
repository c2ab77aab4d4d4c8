/*
 * Holds the drag sources and drop targets as two separate lists and finds the one under a point.
 * Sources and targets share the same two helpers, one for removal and one for lookup.
 */
#include "Zorvik/GUI/CDragDropRegistry.h"

#include <algorithm>

namespace Zorvik::GUI {

namespace {

template <class T>
bool RemoveFirst(std::vector<T*>& entries, T* entry)
{
    auto found = std::find(entries.begin(), entries.end(), entry);
    if (found == entries.end())
        return false;
    // Erasing keeps the order of the rest, which the lookup depends on. An entry added twice needs
    // two removals.
    entries.erase(found);
    return true;
}

template <class T>
T* FindLatestAt(const std::vector<T*>& entries, const Core::C2DPoint& point)
{
    // Walks from the newest back: with A, B and C added in that order, a point that A and B accept
    // but C refuses gives B.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if ((*it)->HitTest(point))
            return *it;
    return nullptr;
}

} // namespace

// Null entries are refused: the lookups call every entry.
bool CDragDropRegistry::AddSource(IDragDropSource* source)
{
    if (source == nullptr)
        return false;
    m_sources.push_back(source);
    return true;
}

bool CDragDropRegistry::AddTarget(IDragDropTarget* target)
{
    if (target == nullptr)
        return false;
    m_targets.push_back(target);
    return true;
}

bool CDragDropRegistry::RemoveSource(IDragDropSource* source)
{
    return RemoveFirst(m_sources, source);
}

bool CDragDropRegistry::RemoveTarget(IDragDropTarget* target)
{
    return RemoveFirst(m_targets, target);
}

IDragDropSource* CDragDropRegistry::FindSourceAt(const Core::C2DPoint& point) const
{
    return FindLatestAt(m_sources, point);
}

IDragDropTarget* CDragDropRegistry::FindTargetAt(const Core::C2DPoint& point) const
{
    return FindLatestAt(m_targets, point);
}

void CDragDropRegistry::Clear()
{
    m_sources.clear();
    m_targets.clear();
}

} // namespace Zorvik::GUI
