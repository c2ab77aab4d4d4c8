#pragma once

#include "Zorvik/Core/CCapture.h"
#include "Zorvik/GUI/CDragDropSourceBase.h"
#include "Zorvik/GUI/CDragDropTargetBase.h"

namespace Zorvik::AppEngine {

// A widget's drag source of model objects: captured while a drag from the widget is under way,
// so that the skin (and what it exposes as ".dragging") sees the gesture.
class CModelDragSourceCapture : public GUI::CDragDropSourceBase, public Core::CCapture {
public:
    // The allowed operations; a drag that allows none ends its capture at once.
    int BeginDrag(const GUI::IMouseEvent& event) override;
    void EndDrag(int operation) override;
};

// A widget's drop target of model objects and files: captured while a drag is over the widget.
class CModelDropTargetCapture : public GUI::CDragDropTargetBase, public Core::CCapture {
public:
    int OnDragEnter(System::IClipboard& clipboard, const GUI::IMouseEvent& event, int allowed) override;
    void OnDragLeave() override;
    // A drop that nothing here takes ends the capture at once.
    int QueryDrop(System::IClipboard& clipboard, const GUI::IMouseEvent& event, int allowed) override;
    int OnDrop(System::IClipboard& clipboard, const GUI::IMouseEvent& event, int allowed) override;
};

} // namespace Zorvik::AppEngine
