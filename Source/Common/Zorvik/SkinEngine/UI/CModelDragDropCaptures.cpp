/*
 * Wraps the drag and drop handling of the base classes in a capture. The capture begins before the
 * base class is called and ends after it, so the base handling runs while captured.
 */
#include "Zorvik/SkinEngine/UI/CModelDragDropCaptures.h"

namespace Zorvik::AppEngine {

int CModelDragSourceCapture::BeginDrag(const GUI::IMouseEvent& event)
{
    BeginCapture();
    const int allowed = CDragDropSourceBase::BeginDrag(event);
    if (allowed == GUI::kDragDropNone)
        EndCapture();
    return allowed;
}

void CModelDragSourceCapture::EndDrag(int operation)
{
    CDragDropSourceBase::EndDrag(operation);
    EndCapture();
}

int CModelDropTargetCapture::OnDragEnter(System::IClipboard& clipboard, const GUI::IMouseEvent& event, int allowed)
{
    BeginCapture();
    return CDragDropTargetBase::OnDragEnter(clipboard, event, allowed);
}

void CModelDropTargetCapture::OnDragLeave()
{
    CDragDropTargetBase::OnDragLeave();
    EndCapture();
}

int CModelDropTargetCapture::QueryDrop(System::IClipboard& clipboard, const GUI::IMouseEvent& event, int allowed)
{
    // An earlier query that found no operation has ended the capture, so each query begins it
    // again in case the drag has moved to a place that accepts it.
    BeginCapture();
    const int operation = CDragDropTargetBase::QueryDrop(clipboard, event, allowed);
    if (operation == GUI::kDragDropNone)
        EndCapture();
    return operation;
}

int CModelDropTargetCapture::OnDrop(System::IClipboard& clipboard, const GUI::IMouseEvent& event, int allowed)
{
    BeginCapture();
    const int operation = CDragDropTargetBase::OnDrop(clipboard, event, allowed);
    // The drop finishes the gesture, so the capture ends whatever operation came out.
    EndCapture();
    return operation;
}

} // namespace Zorvik::AppEngine
