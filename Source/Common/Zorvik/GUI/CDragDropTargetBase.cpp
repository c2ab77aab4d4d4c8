/*
 * Accepts drops through registered receivers and publishes the state of the drop. While a drag is
 * over the target, entering, moving and querying all go through Negotiate, which picks an
 * operation from those the receivers with available data support. OnDrop hands the data to the
 * receivers, and both it and OnDragLeave return the state to idle.
 */
#include "Zorvik/GUI/CDragDropTargetBase.h"

#include "Zorvik/GUI/Private/TypeNamesIterator.h"

#include <memory>

namespace Zorvik::GUI {

bool CDragDropTargetBase::AddDataReceiver(IClipboardDataReceiver* receiver, int operations)
{
    if (receiver == nullptr)
        return false;
    m_receivers.emplace_back(receiver, operations);
    std::unique_ptr<Containers::IConstValueIterator<const char*>> types(receiver->BuildSupportedTypesIterator());
    // The type names only feed BuildSupportedTypesIterator; a receiver that gives no iterator is
    // still registered and takes part in negotiation and drops.
    if (types != nullptr)
        for (types->MoveToBegin(); !types->IsAtEnd(); types->MoveNext())
            if (const char* type = types->GetValue(); type != nullptr)
                m_acceptedTypes.insert(type);
    return true;
}

int CDragDropTargetBase::GetAvailableOperations(System::IClipboard& clipboard, int allowed)
{
    int available = 0;
    // If copy and move are allowed, and a copy receiver finds its data but a move receiver
    // doesn't, the result is copy alone.
    for (auto& [receiver, operations] : m_receivers)
        if (receiver->IsDataAvailable(clipboard))
            available |= operations;
    return allowed & available;
}

bool CDragDropTargetBase::HitTest(const Core::C2DPoint&)
{
    return IsEnabled();
}

Containers::IConstValueIterator<const char*>* CDragDropTargetBase::BuildSupportedTypesIterator() const
{
    return Private::BuildTypeNamesIterator(m_acceptedTypes);
}

int CDragDropTargetBase::Negotiate(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    const int operation = SelectDragDropOperation(event, GetAvailableOperations(clipboard, allowed));
    SetOperation(operation);
    // No operation leaves the dropping flag as it was, so it stays set while the pointer crosses a
    // spot that yields none, until the drag leaves or drops.
    if (operation != kDragDropNone)
        SetDropping(true);
    return operation;
}

int CDragDropTargetBase::OnDragEnter(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    return Negotiate(clipboard, event, allowed);
}

int CDragDropTargetBase::OnDragOver(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    return Negotiate(clipboard, event, allowed);
}

int CDragDropTargetBase::QueryDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    return Negotiate(clipboard, event, allowed);
}

void CDragDropTargetBase::OnDragLeave()
{
    SetOperation(kDragDropNone);
    SetDropping(false);
}

int CDragDropTargetBase::OnDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
{
    int operation = SelectDragDropOperation(event, allowed);
    bool loaded = false;
    // The loop doesn't stop at the first success: each receiver that finds its data gets to load
    // it, and one success is enough for the drop to count.
    for (auto& [receiver, operations] : m_receivers)
        if (receiver->IsDataAvailable(clipboard) && receiver->LoadData(clipboard))
            loaded = true;
    if (!loaded)
        operation = kDragDropNone;
    // Listeners see the final operation while the target is still dropping, then the end of the
    // drop, then the reset. The caller gets the local value, which the reset doesn't touch.
    SetOperation(operation);
    SetDropping(false);
    SetOperation(kDragDropNone);
    return operation;
}

void CDragDropTargetBase::SetOperation(int operation)
{
    if (operation == m_operation)
        return;
    m_operation = operation;
    m_operationChanged.Notify();
}

void CDragDropTargetBase::SetDropping(bool dropping)
{
    if (dropping == m_dropping)
        return;
    m_dropping = dropping;
    m_droppingChanged.Notify();
}

} // namespace Zorvik::GUI
