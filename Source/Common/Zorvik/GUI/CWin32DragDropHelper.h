#pragma once

#include "Platform/DragDrop/DragDrop.h"
#include "Zorvik/GUI/CDragDropRegistry.h"

#include <memory>

namespace Zorvik::GUI {

// The system's drag and drop for one native widget: the widget's drag sources and drop
// targets, a drop target registered on its window while it has targets of its own, and a drag
// started from a press on one of its sources once the pointer has moved past half the system's
// drag distance. The widget feeds it its left presses, its drag moves (those its mouse target
// did not take) and its releases.
class CWin32DragDropHelper {
public:
    CWin32DragDropHelper();
    ~CWin32DragDropHelper();
    CWin32DragDropHelper(const CWin32DragDropHelper&) = delete;
    CWin32DragDropHelper& operator=(const CWin32DragDropHelper&) = delete;

    void SetWindow(Platform::HWND window);
    // Registers the drop target on the window; 0 without a window or when it already is.
    Platform::HRESULT RegisterDropTarget();
    bool AddDropTarget(IDragDropTarget* target);
    // Whether it was registered; the window's drop target goes with the last one.
    bool RemoveDropTarget(IDragDropTarget* target);
    bool AddDragSource(IDragDropSource* source);
    bool RemoveDragSource(IDragDropSource* source);

    // Remembers the source under a left press, and where it was; whether there is one.
    bool OnButtonDown(const IMouseEvent& event);
    // Starts and runs the drag once the pointer is far enough from the press; whether it ran.
    bool OnMouseMove(const IMouseEvent& event);
    void OnButtonUp();

    const CDragDropRegistry& GetRegistry() const { return m_registry; }

private:
    class CWin32DropTarget;
    class CWin32DropSource;

    void RevokeDropTarget();

    CDragDropRegistry m_registry;
    Platform::HWND m_window = nullptr;
    std::unique_ptr<CWin32DropTarget> m_dropTarget;
    IDragDropSource* m_pressedSource = nullptr;
    Core::C2DPoint m_pressPosition;
};

} // namespace Zorvik::GUI
