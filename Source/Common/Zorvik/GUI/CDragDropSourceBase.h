#pragma once

#include "Zorvik/Core/CEnable.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/GUI/IDragDrop.h"

#include <map>
#include <string>
#include <vector>

namespace Zorvik::GUI {

// A drag source over registered data providers (one per type, the first registered wins),
// with the state of the drag for whoever shows it. Providers, commands and the image stay
// the registrant's.
class CDragDropSourceBase : public Core::CEnable, public IDragDropSource {
public:
    CDragDropSourceBase() = default;
    CDragDropSourceBase(const CDragDropSourceBase&) = delete;
    CDragDropSourceBase& operator=(const CDragDropSourceBase&) = delete;

    // True when at least one of the provider's types was new.
    bool AddDataProvider(IClipboardDataProvider* provider);
    // Run after a completed move.
    void AddMoveCommand(Core::ICommand* command);
    void SetAllowedOperations(int mask) { m_allowed = mask; }
    void SetDragImage(Graphics::I2DGraphics* graphics) { m_dragImage = graphics; }

    bool IsDragging() const { return m_dragging; }
    int GetDragOperation() const { return m_operation; }
    Core::IEventProvider* GetDraggingChangedEvent() { return &m_draggingChanged; }
    Core::IEventProvider* GetOperationChangedEvent() { return &m_operationChanged; }

    bool HitTest(const Core::C2DPoint& point) override;
    Graphics::I2DGraphics* GetDragImage() override { return m_dragImage; }
    Core::C2DPoint GetDragImagePosition() override { return Core::C2DPoint(); }
    bool HasDataType(const char* type) override;
    int BeginDrag(const IMouseEvent& event) override;
    bool OnFeedback(int operation) override;
    void EndDrag(int operation) override;

    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override;
    bool SaveDataForType(System::IClipboard& clipboard, const char* type) const override;

private:
    void SetOperation(int operation);
    void SetDragging(bool dragging);

    std::map<std::string, IClipboardDataProvider*> m_providers;
    std::vector<Core::ICommand*> m_moveCommands;
    int m_operation = kDragDropNone;
    bool m_dragging = false;
    Core::CEventProvider m_draggingChanged;
    Core::CEventProvider m_operationChanged;
    Graphics::I2DGraphics* m_dragImage = nullptr;
    int m_allowed = kDragDropCopy | kDragDropMove;
};

} // namespace Zorvik::GUI
