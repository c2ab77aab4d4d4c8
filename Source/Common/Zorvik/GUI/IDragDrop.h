#pragma once

#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/GUI/IClipboardDataProvider.h"
#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::Graphics {
class I2DGraphics;
}

namespace Zorvik::GUI {

// The operations of a drag and drop: a mask combines them, an answer is one of them.
enum DragDropOperation {
    kDragDropNone = 0,
    kDragDropCopy = 1,
    kDragDropMove = 2,
    kDragDropLink = 4,
};

// Control with copy allowed copies, Alt with link allowed links; otherwise move, then copy,
// then link, whichever the mask allows first.
int SelectDragDropOperation(const IMouseEvent& event, int allowed);

// Where a drag can begin on a widget, and the data it carries.
class IDragDropSource : public virtual IClipboardDataProvider {
public:
    virtual bool HitTest(const Core::C2DPoint& point) = 0;
    // Drawn as the drag image; null for none.
    virtual Graphics::I2DGraphics* GetDragImage() = 0;
    virtual Core::C2DPoint GetDragImagePosition() = 0;
    virtual bool HasDataType(const char* type) = 0;
    // The mask of allowed operations; 0 refuses the drag.
    virtual int BeginDrag(const IMouseEvent& event) = 0;
    // True when the source has set the cursor itself.
    virtual bool OnFeedback(int operation) = 0;
    // The operation performed; 0 when the drag was cancelled or refused.
    virtual void EndDrag(int operation) = 0;
};

// Where drops are accepted on a widget.
class IDragDropTarget {
public:
    virtual bool HitTest(const Core::C2DPoint& point) = 0;
    // The caller deletes the iterator.
    virtual Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const = 0;
    // Each answers the operation the target would perform (OnDrop: the one performed).
    virtual int OnDragEnter(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) = 0;
    virtual int OnDragOver(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) = 0;
    virtual void OnDragLeave() = 0;
    virtual int QueryDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) = 0;
    virtual int OnDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) = 0;
    virtual ~IDragDropTarget() = default;
};

} // namespace Zorvik::GUI
