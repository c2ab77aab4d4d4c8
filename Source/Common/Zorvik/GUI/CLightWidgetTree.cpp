// The tree of light widgets: children, reparenting, and what the tree's input manager knows of
// its widgets (focus, capture and pointer-over widget, drag sources and drop types).
#include "Zorvik/GUI/CLightWidget.h"

#include "Zorvik/GUI/IInputManager.h"

#include <algorithm>

namespace Zorvik::GUI {

namespace {

// Whether the widget is the node or one of its ancestors; a widget taken as its own descendant
// would make every walk up the tree endless.
bool IsInPathToRoot(const ILightWidget* widget, const ILightWidget* node)
{
    for (; node != nullptr; node = node->GetParent())
        if (node == widget)
            return true;
    return false;
}

void ReleaseFromManager(IInputManager& manager, ILightWidget& widget)
{
    // Covers the whole subtree, as the focus or the capture may lie with a widget deep inside the
    // one that leaves.
    manager.ReleaseWidget(&widget);
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildrenIterator());
    for (children->MoveToBegin(); !children->IsAtEnd(); children->MoveNext())
        ReleaseFromManager(manager, *children->GetItem());
}

template <class T>
void CountDropTypes(IInputManager& manager, const T& target, bool add)
{
    // The types are listed afresh for adding and for removing, so a target has to name the same
    // ones both times for the counts to balance.
    std::unique_ptr<Containers::IConstValueIterator<const char*>> types(target.BuildSupportedTypesIterator());
    if (types == nullptr)
        return;
    for (types->MoveToBegin(); !types->IsAtEnd(); types->MoveNext())
        manager.RegisterDropType(types->GetValue(), add);
}

} // namespace

// The cast is done once and kept; light stays null for a child of another kind.
CLightWidget::CChildRecord::CChildRecord(ILightWidget* child, int owned)
    : TOwnership(child, owned), light(dynamic_cast<CLightWidget*>(child))
{
}

CLightWidget::CChildren::iterator CLightWidget::FindChild(const ILightWidget* child)
{
    return std::find_if(m_children.begin(), m_children.end(),
                        [child](const std::unique_ptr<CChildRecord>& record) { return record->Get() == child; });
}

void CLightWidget::AddChild(ILightWidget* child, bool owned, ILightWidget* sibling)
{
    // A null child, the widget itself or one of its ancestors is refused without a word.
    if (child == nullptr || IsInPathToRoot(child, this))
        return;
    // SetParent calls back into AddChild when the parent is new. That inner call finds the parent
    // already set, inserts the record and returns, so this outer call then finds the record and
    // just sets its ownership.
    child->SetParent(this, owned, sibling);
    auto record = FindChild(child);
    if (record != m_children.end()) {
        (*record)->Set(child, owned ? 1 : 0);
        return;
    }
    auto place = m_children.end();
    // The child goes right after its sibling, that is, directly above it: behind the first of
    // three children it lands at index 1. Without a sibling in this list it goes on top.
    if (sibling != nullptr && sibling != child) {
        auto siblingRecord = FindChild(sibling);
        if (siblingRecord != m_children.end())
            place = siblingRecord + 1;
    }
    m_children.insert(place, std::make_unique<CChildRecord>(child, owned ? 1 : 0));
    CountLayoutChange();
    child->Invalidate();
}

bool CLightWidget::RemoveChild(ILightWidget* child)
{
    auto record = FindChild(child);
    if (record == m_children.end())
        return false;
    // The record leaves the list before the child is detached, because SetParent calls RemoveChild
    // again and has to find nothing there.
    std::unique_ptr<CChildRecord> taken = std::move(*record);
    const bool owned = taken->IsOwned();
    // Ownership is given up here so that destroying the record leaves the child alive; the
    // returned flag tells the caller whether it now has to look after the child.
    taken->Set(child, 0);
    m_children.erase(record);
    CountLayoutChange();
    const Core::C2DRectangle area(child->GetPosition(), child->GetGraphics()->GetSize());
    child->SetParent(nullptr, true, nullptr);
    Invalidate(area);
    return owned;
}

void CLightWidget::RemoveAllChildren()
{
    DropAllChildren(true);
}

// The list is taken first, so a child that asks its parent to remove it while it is detached
// finds nothing to remove.
void CLightWidget::DropAllChildren(bool invalidate)
{
    CChildren children;
    children.swap(m_children);
    CountLayoutChange();
    for (auto& record : children) {
        ILightWidget* child = record->Get();
        if (invalidate)
            Invalidate(Core::C2DRectangle(child->GetPosition(), child->GetGraphics()->GetSize()));
        child->SetParent(nullptr, true, nullptr);
        // An owned child goes with its record, and by now it has no parent left to call.
        record.reset();
    }
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned, ILightWidget* sibling)
{
    if (parent != nullptr && IsInPathToRoot(this, parent))
        return;
    // Done before the parent changes, while the old manager can still be found through the
    // widget's present place in the tree.
    if (IInputManager* oldManager = GetDragDropManager())
        ReleaseFromManager(*oldManager, *this);
    if (m_parent != parent) {
        // The old parent answers by calling SetParent with null on this widget, which clears
        // m_parent; the new parent is stored after that.
        if (m_parent != nullptr)
            m_parent->RemoveChild(this);
        m_parent = parent;
        CountLayoutChange();
        if (parent != nullptr)
            parent->AddChild(this, owned, sibling);
    }
    // A widget has a parent or an adapter, never both: SetAdapter drops the parent in the same
    // way.
    m_adapter = nullptr;
    m_manager = nullptr;
    MoveRegistrationsToCurrentManager();
}

void CLightWidget::SetAdapter(IWidget* adapter, IInputManager* manager)
{
    if (IInputManager* oldManager = GetDragDropManager())
        ReleaseFromManager(*oldManager, *this);
    if (m_parent != nullptr) {
        m_parent->RemoveChild(this);
        m_parent = nullptr;
    }
    m_adapter = adapter;
    m_manager = manager;
    MoveRegistrationsToCurrentManager();
}

void CLightWidget::LeaveTreeOnDestruction()
{
    CountLayoutChange();
    // The record is erased directly, since RemoveChild would call back into a widget that is being
    // destroyed. Its ownership is cleared first, or erasing it would delete the widget a second
    // time.
    if (auto* parent = dynamic_cast<CLightWidget*>(m_parent)) {
        auto record = parent->FindChild(this);
        if (record != parent->m_children.end()) {
            (*record)->Set(this, 0);
            parent->m_children.erase(record);
        }
    }
    if (IInputManager* manager = GetDragDropManager())
        ReleaseFromManager(*manager, *this);
    m_parent = nullptr;
    m_adapter = nullptr;
    m_manager = nullptr;
    // With parent, adapter and manager cleared, this takes the widget's counts back from the
    // manager that holds them.
    MoveRegistrationsToCurrentManager();
}

void CLightWidget::MoveRegistrationsToCurrentManager()
{
    IInputManager* current = GetDragDropManager();
    // m_registeredWith is the manager that holds this widget's counts. Comparing with it lets this
    // method be called repeatedly, as a reparenting does, without counting twice.
    if (current != m_registeredWith) {
        if (m_registeredWith != nullptr)
            CountRegistrations(*m_registeredWith, false);
        if (current != nullptr)
            CountRegistrations(*current, true);
        m_registeredWith = current;
    }
    // The children are visited even when nothing changed here, as each keeps its own
    // m_registeredWith.
    for (auto& record : m_children)
        if (record->light != nullptr)
            record->light->MoveRegistrationsToCurrentManager();
}

void CLightWidget::CountRegistrations(IInputManager& manager, bool add) const
{
    // A widget counts as one drag source however many it has, while drop types are counted for
    // each target.
    if (!m_registry.GetSources().empty())
        manager.EnableDragSource(add);
    for (IDragDropTarget* target : m_registry.GetTargets())
        CountDropTypes(manager, *target, add);
}

bool CLightWidget::AddDragDropSource(IDragDropSource* source)
{
    const bool first = m_registry.GetSources().empty();
    if (!m_registry.AddSource(source))
        return false;
    // Keeps to one count per widget: of three sources added just the first calls the manager, and
    // of three removed just the last. Without a manager nothing is counted until
    // MoveRegistrationsToCurrentManager finds one.
    if (first && m_registeredWith != nullptr)
        m_registeredWith->EnableDragSource(true);
    return true;
}

bool CLightWidget::RemoveDragDropSource(IDragDropSource* source)
{
    if (!m_registry.RemoveSource(source))
        return false;
    if (m_registry.GetSources().empty() && m_registeredWith != nullptr)
        m_registeredWith->EnableDragSource(false);
    return true;
}

void CLightWidget::AddDragDropTarget(IDragDropTarget* target)
{
    if (target == nullptr)
        return;
    m_registry.AddTarget(target);
    if (m_registeredWith != nullptr)
        CountDropTypes(*m_registeredWith, *target, true);
}

void CLightWidget::RemoveDragDropTarget(IDragDropTarget* target)
{
    // A target that was not registered must not lower the manager's counts.
    if (!m_registry.RemoveTarget(target))
        return;
    if (m_registeredWith != nullptr)
        CountDropTypes(*m_registeredWith, *target, false);
}

IDragDropSource* CLightWidget::FindDragDropSourceAt(const Core::C2DPoint& point)
{
    // A point the widget itself doesn't take finds no source, whatever the registry holds there.
    return HitTest(point) ? m_registry.FindSourceAt(point) : nullptr;
}

IDragDropTarget* CLightWidget::FindDragDropTargetAt(const Core::C2DPoint& point)
{
    return HitTest(point) ? m_registry.FindTargetAt(point) : nullptr;
}

} // namespace Zorvik::GUI
