#pragma once

#include "Zorvik/Core/CEnable.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/GUI/IDragDrop.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Zorvik::GUI {

// A drop target over registered data receivers, each with the operations it supports, with
// the state of the drop for whoever shows it. Receivers stay the registrant's.
class CDragDropTargetBase : public Core::CEnable, public IDragDropTarget {
public:
    CDragDropTargetBase() = default;
    CDragDropTargetBase(const CDragDropTargetBase&) = delete;
    CDragDropTargetBase& operator=(const CDragDropTargetBase&) = delete;

    bool AddDataReceiver(IClipboardDataReceiver* receiver, int operations);
    // The allowed operations narrowed to those of the receivers that find their data.
    int GetAvailableOperations(System::IClipboard& clipboard, int allowed);

    bool IsDropping() const { return m_dropping; }
    int GetDropOperation() const { return m_operation; }
    Core::IEventProvider* GetDroppingChangedEvent() { return &m_droppingChanged; }
    Core::IEventProvider* GetOperationChangedEvent() { return &m_operationChanged; }

    bool HitTest(const Core::C2DPoint& point) override;
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const override;
    int OnDragEnter(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;
    int OnDragOver(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;
    void OnDragLeave() override;
    int QueryDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;
    int OnDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;

private:
    int Negotiate(System::IClipboard& clipboard, const IMouseEvent& event, int allowed);
    void SetOperation(int operation);
    void SetDropping(bool dropping);

    std::vector<std::pair<IClipboardDataReceiver*, int>> m_receivers;
    std::set<std::string> m_acceptedTypes;
    int m_operation = kDragDropNone;
    bool m_dropping = false;
    Core::CEventProvider m_droppingChanged;
    Core::CEventProvider m_operationChanged;
};

} // namespace Zorvik::GUI
