/*
 * Connects a window to OLE drag and drop in both directions. For incoming drags, a drop target
 * object registered for the window finds the widget's target under the pointer in m_registry and
 * passes enter, over, leave and drop on to it. For outgoing drags, OnButtonDown remembers the
 * source under the pointer, and OnMouseMove starts the drag once the pointer has moved far enough.
 * The window is registered only while it is known and there are targets, so SetWindow,
 * AddDropTarget and RemoveDropTarget may come in any order.
 */
#include "Zorvik/GUI/CWin32DragDropHelper.h"

#include "Platform/DragDrop/DragImage.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Zorvik/GUI/CDragDropMouseEvent.h"
#include "Zorvik/GUI/Win32DataObjectClipboard.h"
#include "Zorvik/GUI/Win32DragDataObject.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cstdlib>
#include <utility>

namespace Zorvik::GUI {

namespace {

// One of the operations when exactly one is set, else none.
int SingleOperation(int effect)
{
    // A combination is not a choice: copy and move set together equal none of the three values, so
    // the result is none.
    return effect == kDragDropCopy || effect == kDragDropMove || effect == kDragDropLink ? effect : kDragDropNone;
}

// The source's image, drawn into a bitmap of its size, goes with the drag of the data: the
// point of it under the pointer is where the press lies relative to the image.
void GiveDragImage(IDragDropSource& source, const Core::C2DPoint& at, Platform::IDataObject& data)
{
    // The image is optional. Without one, or when the bitmap or its surface cannot be had, the
    // drag goes on without an image.
    Graphics::I2DGraphics* picture = source.GetDragImage();
    if (picture == nullptr)
        return;
    const Core::C2DSize size = picture->GetSize();
    Graphics::CDIBBitmap bitmap(size, 32);
    if (bitmap.GetBits() == nullptr)
        return;
    {
        // The inner block ends the surface's life before the bitmap's handle is used, so the
        // drawing is complete by then.
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        if (surface == nullptr)
            return;
        picture->Draw(*surface);
    }
    const Core::C2DPoint position = source.GetDragImagePosition();
    Platform::SHDRAGIMAGE image;
    image.sizeDragImage = Platform::SIZE{size.width, size.height};
    // With the pointer at (120, 80) and the image at (100, 70), the pointer holds the image at
    // (20, 10).
    image.ptOffset = Platform::POINT{static_cast<Platform::LONG>(at.x - position.x),
                                     static_cast<Platform::LONG>(at.y - position.y)};
    image.hbmpDragImage = bitmap.GetNativeHandle();
    image.crColorKey = Platform::GetSysColor(Platform::COLOR_WINDOW);
    Platform::InitializeDragImageFromBitmap(&image, &data);
}

} // namespace

// Receives drags over the window and hands them to the widget's drop target under the pointer,
// leaving one and entering the next as the pointer moves.
class CWin32DragDropHelper::CWin32DropTarget : public Platform::IDropTarget {
public:
    explicit CWin32DropTarget(CWin32DragDropHelper& helper) : m_helper(helper) {}

    Platform::HRESULT DragEnter(Platform::IDataObject* data, Platform::DWORD keyState, Platform::POINT point,
                                Platform::DWORD* effect) override
    {
        // Only DragEnter and Drop receive the data object, so it is kept here for the DragOver
        // calls in between.
        m_data = data;
        return Over(keyState, point, effect);
    }

    Platform::HRESULT DragOver(Platform::DWORD keyState, Platform::POINT point, Platform::DWORD* effect) override
    {
        return Over(keyState, point, effect);
    }

    Platform::HRESULT DragLeave() override
    {
        m_data = nullptr;
        // The member is cleared before the call, so the target is left once even if the call leads
        // back here.
        if (IDragDropTarget* current = std::exchange(m_current, nullptr))
            current->OnDragLeave();
        return Platform::S_OK;
    }

    // The target is asked first whether it takes the drop; one that does not is entered again
    // and asked to drop with nothing allowed.
    Platform::HRESULT Drop(Platform::IDataObject* data, Platform::DWORD keyState, Platform::POINT point,
                           Platform::DWORD* effect) override
    {
        m_data = data;
        const Core::C2DPoint at = ToClient(point);
        IDragDropTarget* found = m_helper.m_registry.FindTargetAt(at);
        Win32DataObjectClipboard clipboard(data);
        // Keeps the three lowest bits and drops flags above them, so 0x80000001 becomes 1. Without
        // an effect pointer nothing is allowed.
        int allowed = effect != nullptr ? int(*effect & 7) : 0;
        {
            const CDragDropMouseEvent event(keyState, at);
            // The pointer may have reached another target since the last DragOver, so the target
            // is settled again before it is asked.
            Switch(found, clipboard, event, allowed);
            const int answer = m_current != nullptr ? m_current->QueryDrop(clipboard, event, allowed) : kDragDropNone;
            if (answer == kDragDropNone)
                m_current = nullptr;
            // The answer narrows what is allowed: the target is asked to drop with the one
            // operation it chose, or with none if it named several.
            allowed = SingleOperation(answer);
        }
        const CDragDropMouseEvent event(keyState, at);
        // True only after a refusal, which cleared m_current; a target that accepted is still the
        // current one.
        if (found != m_current && found != nullptr) {
            found->OnDragEnter(clipboard, event, allowed);
            m_current = found;
        }
        int performed = kDragDropNone;
        // The drop ends the visit, so the target is no longer current and gets no leave call
        // afterwards.
        if (IDragDropTarget* current = std::exchange(m_current, nullptr))
            performed = SingleOperation(current->OnDrop(clipboard, event, allowed & 7));
        if (effect != nullptr)
            *effect = Platform::DWORD(performed);
        m_data = nullptr;
        return Platform::S_OK;
    }

    // The window goes away, or drops no more: a target still entered is left.
    void Forget()
    {
        // The same path as a real leave; when no target is entered it only clears the data.
        DragLeave();
    }

private:
    Core::C2DPoint ToClient(Platform::POINT point) const
    {
        // OLE reports the pointer in screen coordinates, while the registry is searched in client
        // coordinates.
        Platform::ScreenToClient(m_helper.m_window, &point);
        return Core::C2DPoint(point.x, point.y);
    }

    // Leaves the current target for the found one, entering it; the entered one's answer.
    int Switch(IDragDropTarget* found, System::IClipboard& clipboard, const IMouseEvent& event, int allowed)
    {
        // -1 stands for no change, also when there was no target and still is none. Over takes it
        // as the sign to ask OnDragOver instead.
        if (found == m_current)
            return -1;
        // The old target is left before the new one is entered, so no two are entered at the same
        // time.
        if (m_current != nullptr)
            m_current->OnDragLeave();
        m_current = found;
        return m_current != nullptr ? m_current->OnDragEnter(clipboard, event, allowed) : kDragDropNone;
    }

    Platform::HRESULT Over(Platform::DWORD keyState, Platform::POINT point, Platform::DWORD* effect)
    {
        const Core::C2DPoint at = ToClient(point);
        IDragDropTarget* found = m_helper.m_registry.FindTargetAt(at);
        Win32DataObjectClipboard clipboard(m_data);
        const CDragDropMouseEvent event(keyState, at);
        const int allowed = effect != nullptr ? int(*effect & 7) : 0;
        // Each step of the pointer makes one request: OnDragEnter on a target just reached, or
        // OnDragOver on one already entered.
        int answer = Switch(found, clipboard, event, allowed);
        if (answer < 0)
            answer = m_current != nullptr ? m_current->OnDragOver(clipboard, event, allowed) : kDragDropNone;
        // The system gets a single operation back, so a target that answers with several shows as
        // refusing.
        if (effect != nullptr)
            *effect = Platform::DWORD(SingleOperation(answer));
        return Platform::S_OK;
    }

    // The helper owns this object and deletes it before its own members go, so the reference stays
    // valid.
    CWin32DragDropHelper& m_helper;
    // Borrowed from the drag in progress; null outside one.
    Platform::IDataObject* m_data = nullptr;
    // The target that has been entered and not yet left, or null; not owned.
    IDragDropTarget* m_current = nullptr;
};

// Drops when the left button goes up, cancels on Escape, and lets the pressed source show its
// own feedback.
class CWin32DragDropHelper::CWin32DropSource : public Platform::IDropSource {
public:
    explicit CWin32DropSource(CWin32DragDropHelper& helper) : m_helper(helper) {}

    Platform::HRESULT QueryContinueDrag(Platform::BOOL escapePressed, Platform::DWORD keyState) override
    {
        // Escape is looked at first, so it cancels even if the button goes up at the same moment.
        if (escapePressed)
            return Platform::DRAGDROP_S_CANCEL;
        if ((keyState & Platform::MK_LBUTTON) == 0)
            return Platform::DRAGDROP_S_DROP;
        return Platform::S_OK;
    }

    Platform::HRESULT GiveFeedback(Platform::DWORD effect) override
    {
        // The source can be removed while its drag is running, which clears the member; the
        // system's cursors are used then.
        IDragDropSource* source = m_helper.m_pressedSource;
        if (source == nullptr)
            return Platform::DRAGDROP_S_USEDEFAULTCURSORS;
        return source->OnFeedback(SingleOperation(int(effect))) ? Platform::S_OK
                                                                 : Platform::DRAGDROP_S_USEDEFAULTCURSORS;
    }

private:
    CWin32DragDropHelper& m_helper;
};

CWin32DragDropHelper::CWin32DragDropHelper() = default;

CWin32DragDropHelper::~CWin32DragDropHelper()
{
    // The target still entered is left first, while the registry still holds its entries.
    RevokeDropTarget();
    m_registry.Clear();
}

void CWin32DragDropHelper::SetWindow(Platform::HWND window)
{
    if (window == m_window)
        return;
    // Must run before m_window changes, because revoking needs the handle of the old window.
    RevokeDropTarget();
    m_window = window;
    // Catches up on targets that were added while there was no window.
    if (m_window != nullptr && !m_registry.GetTargets().empty())
        RegisterDropTarget();
}

Platform::HRESULT CWin32DragDropHelper::RegisterDropTarget()
{
    // Nothing to do is not an error: the window is registered already, or SetWindow will register
    // it later.
    if (m_dropTarget != nullptr || m_window == nullptr)
        return 0;
    m_dropTarget = std::make_unique<CWin32DropTarget>(*this);
    const Platform::HRESULT result = Platform::RegisterDragDrop(m_window, m_dropTarget.get());
    // Dropped on failure, so that a non-null m_dropTarget means a registered window and a later
    // call can try again.
    if (!Platform::SUCCEEDED(result))
        m_dropTarget.reset();
    return result;
}

void CWin32DragDropHelper::RevokeDropTarget()
{
    if (m_dropTarget == nullptr)
        return;
    // The system lets go first, so no new calls arrive; then the entered target is left, and only
    // then is the object deleted.
    Platform::RevokeDragDrop(m_window);
    m_dropTarget->Forget();
    m_dropTarget.reset();
}

bool CWin32DragDropHelper::AddDropTarget(IDragDropTarget* target)
{
    m_registry.AddTarget(target);
    // The first target registers the window; for later ones this returns at once.
    RegisterDropTarget();
    return true;
}

bool CWin32DragDropHelper::RemoveDropTarget(IDragDropTarget* target)
{
    if (!m_registry.RemoveTarget(target))
        return false;
    // Once the last target is gone, the window stops accepting drags.
    if (m_registry.GetTargets().empty())
        RevokeDropTarget();
    return true;
}

bool CWin32DragDropHelper::AddDragSource(IDragDropSource* source)
{
    return m_registry.AddSource(source);
}

bool CWin32DragDropHelper::RemoveDragSource(IDragDropSource* source)
{
    // A removed source must not be used by a later move or feedback call.
    if (source == m_pressedSource)
        m_pressedSource = nullptr;
    return m_registry.RemoveSource(source);
}

bool CWin32DragDropHelper::OnButtonDown(const IMouseEvent& event)
{
    if (!m_registry.GetSources().empty() && event.IsButtonDown(kMouseLeft))
        m_pressedSource = m_registry.FindSourceAt(event.GetPosition());
    // The starting point from which OnMouseMove measures how far the pointer has gone.
    m_pressPosition = event.GetPosition();
    return m_pressedSource != nullptr;
}

// A source that refuses the drag is not asked again until the next press. The source always
// hears how the drag ended, also when the drag loop itself fails.
bool CWin32DragDropHelper::OnMouseMove(const IMouseEvent& event)
{
    if (m_pressedSource == nullptr || !event.IsButtonDown(kMouseLeft))
        return false;
    const Core::C2DPoint at = event.GetPosition();
    // Small movements still count as a click. With a system value of 4 the limit is 2: a move of 2
    // pixels starts nothing, one of 3 does, and either direction is enough.
    if (std::abs(at.x - m_pressPosition.x) <= Platform::GetSystemMetrics(Platform::SM_CXDRAG) / 2 &&
        std::abs(at.y - m_pressPosition.y) <= Platform::GetSystemMetrics(Platform::SM_CYDRAG) / 2)
        return false;
    // Kept in a local variable, since OnButtonUp and RemoveDragSource can clear the member before
    // the drag has ended.
    IDragDropSource* source = m_pressedSource;
    const int allowed = source->BeginDrag(event);
    if (allowed == kDragDropNone) {
        m_pressedSource = nullptr;
        return false;
    }
    Win32DragDataObject data(*source);
    GiveDragImage(*source, at, data);
    CWin32DropSource dropSource(*this);
    Platform::DWORD effect = 0;
    // DoDragDrop runs its own message loop and returns only when the drag is over, so the data and
    // the drop source can live on the stack.
    const Platform::HRESULT result = Platform::DoDragDrop(&data, &dropSource, Platform::DWORD(allowed & 7), &effect);
    // Only a completed drop reports an operation. Cancelling or failing reports none, so a source
    // does not delete data that was never moved.
    source->EndDrag(result == Platform::DRAGDROP_S_DROP ? SingleOperation(int(effect)) : kDragDropNone);
    m_pressedSource = nullptr;
    return true;
}

void CWin32DragDropHelper::OnButtonUp()
{
    // A press released before the pointer moved far enough was a click, so later moves must not
    // start a drag.
    m_pressedSource = nullptr;
}

} // namespace Zorvik::GUI
