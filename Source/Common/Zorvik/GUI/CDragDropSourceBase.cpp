/*
 * Offers data from registered providers to a drag and publishes the drag's progress.
 * AddDataProvider fills a map from type name to provider, which later answers HasDataType and
 * SaveDataForType. BeginDrag, OnFeedback and EndDrag drive two state values, the operation and the
 * dragging flag, each with its own event.
 */
#include "Zorvik/GUI/CDragDropSourceBase.h"

#include "Zorvik/GUI/Private/TypeNamesIterator.h"

#include <memory>

namespace Zorvik::GUI {

bool CDragDropSourceBase::AddDataProvider(IClipboardDataProvider* provider)
{
    if (provider == nullptr)
        return false;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> types(provider->BuildSupportedTypesIterator());
    if (types == nullptr)
        return false;
    bool added = false;
    // The emplace stands left of the or, so it runs for each type even once added is true. If a
    // provider brings types A and B and A is taken, B is still registered and the result is true.
    for (types->MoveToBegin(); !types->IsAtEnd(); types->MoveNext())
        if (const char* type = types->GetValue(); type != nullptr)
            added = m_providers.emplace(type, provider).second || added;
    return added;
}

void CDragDropSourceBase::AddMoveCommand(Core::ICommand* command)
{
    m_moveCommands.push_back(command);
}

bool CDragDropSourceBase::HitTest(const Core::C2DPoint&)
{
    return IsEnabled();
}

bool CDragDropSourceBase::HasDataType(const char* type)
{
    return type != nullptr && m_providers.count(type) != 0;
}

int CDragDropSourceBase::BeginDrag(const IMouseEvent&)
{
    // Reset first, so that listeners to the dragging event don't read an operation left from
    // before.
    SetOperation(kDragDropNone);
    SetDragging(true);
    return m_allowed;
}

bool CDragDropSourceBase::OnFeedback(int operation)
{
    SetOperation(operation);
    return false;
}

void CDragDropSourceBase::EndDrag(int operation)
{
    SetOperation(operation);
    // The commands run while the source still reports dragging and a move. A move outside the
    // allowed mask doesn't run them.
    if (operation == kDragDropMove && (m_allowed & kDragDropMove) != 0)
        for (Core::ICommand* command : m_moveCommands)
            command->Execute();
    SetDragging(false);
    SetOperation(kDragDropNone);
}

Containers::IConstValueIterator<const char*>* CDragDropSourceBase::BuildSupportedTypesIterator()
{
    return Private::BuildTypeNamesIterator(m_providers);
}

bool CDragDropSourceBase::SaveDataForType(System::IClipboard& clipboard, const char* type) const
{
    if (type == nullptr)
        return false;
    auto found = m_providers.find(type);
    return found != m_providers.end() && found->second->SaveDataForType(clipboard, type);
}

void CDragDropSourceBase::SetOperation(int operation)
{
    if (operation == m_operation)
        return;
    // Stored before notifying, so a listener that reads the state back gets the new value.
    m_operation = operation;
    m_operationChanged.Notify();
}

void CDragDropSourceBase::SetDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    m_draggingChanged.Notify();
}

} // namespace Zorvik::GUI
