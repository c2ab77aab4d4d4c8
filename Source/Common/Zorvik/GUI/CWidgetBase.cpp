/*
 * Binds a widget to a native window by replacing the window's procedure, and leads each message
 * through three steps: PreProcessEvent, which may finish it, HandleEvent, and PostProcessEvent,
 * which tells the listeners. Attach and Unbind are the two ends of the binding, and Unbind may run
 * more than once. Redraws asked for on another thread are queued to the window's thread. State set
 * while there is no window is kept and applied when one comes.
 */
#include "Zorvik/GUI/CWidgetBase.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CWidgetIterator.h"
#include "Zorvik/GUI/CWin32Events.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/Private/CEvent.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/GUI/WindowProperties.h"
#include "Zorvik/GUI/NativeWindowPlumbing.h"
#include "Zorvik/Graphics/DrawThroughDC.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <climits>
#include <memory>

namespace Zorvik::GUI {

namespace {

// A redraw asked for on another thread, done on the window's thread.
class CRedrawCommand : public Core::ICommand {
public:
    CRedrawCommand(CWidgetBase& widget, const Core::C2DRectangle& rectangle, bool invalidate, bool all)
        : m_widget(widget), m_rectangle(rectangle), m_invalidate(invalidate), m_all(all)
    {
    }

    bool Execute() override
    {
        // On the window's thread both calls pass their thread test, so the command does not queue
        // itself again.
        if (m_invalidate)
            m_widget.Invalidate(m_rectangle);
        else
            m_widget.RedrawRect(m_rectangle, m_all);
        return true;
    }

private:
    // Only a reference, so the command must not run after the widget is gone; Unbind discards
    // those still waiting.
    CWidgetBase& m_widget;
    Core::C2DRectangle m_rectangle;
    bool m_invalidate;
    bool m_all;
};

int ZeroWhenUnset(int value)
{
    // Only INT_MIN itself, which the constructor stores for a size never set, becomes 0; another
    // negative value passes unchanged.
    return value == INT_MIN ? 0 : value;
}

} // namespace

CWidgetBase::CWidgetBase()
    : m_timerProvider(*this), m_widgetDrawer(*this), m_recursiveDrawer(*this), m_updateCommand(this, &CWidgetBase::Update), m_eventsHandler(*this)
{
    m_size = Core::C2DSize(INT_MIN, INT_MIN);
}

CWidgetBase::~CWidgetBase()
{
    // Kept in a local because Unbind clears m_window. Unbinding comes first so that the messages
    // of the destruction do not reach an object whose derived parts are gone. If a derived
    // destructor has already detached the window, this is null and the window lives on.
    const Platform::HWND window = m_window;
    Unbind();
    if (window != nullptr)
        Platform::DestroyWindow(window);
}

void CWidgetBase::DestroySystemObject()
{
    const Platform::HWND window = m_window;
    // DestroyWindow works only on the thread that created the window.
    if (window == nullptr || Platform::GetWindowThreadProcessId(window, nullptr) == Platform::GetCurrentThreadId()) {
        CWidgetRoot::DestroySystemObject();
        return;
    }
    // From another thread the widget lets go at once and the window is asked to close. The default
    // answer to WM_CLOSE destroys it on its own thread, after the widget has stopped receiving its
    // messages.
    Unbind();
    Platform::PostMessage(window, Platform::WM_CLOSE, 0, 0);
}

void CWidgetBase::Attach(Platform::HWND hwnd)
{
    const auto previous = reinterpret_cast<Platform::WNDPROC>(
        Platform::SetWindowLongPtr(hwnd, Platform::GWLP_WNDPROC, reinterpret_cast<Platform::LONG_PTR>(&SubclassWindowProc)));
    // Attaching to a window that is already subclassed returns this same procedure. Storing it as
    // the previous one would make CallDefaultWindowProc call itself without end.
    if (previous != &SubclassWindowProc)
        m_previousProcedure = previous;
    SetWidgetBaseOfWindow(hwnd, this);
    m_window = hwnd;
    // Stored now, so that the first message does not look like a change of the top-level window in
    // PreProcessEvent.
    m_topLevelWindow = GetTopLevelWindow();
    m_parentWindow = Platform::GetParent(hwnd);
    m_threadInvoker.SetTargetWindow(hwnd);
    m_dragDrop.SetWindow(hwnd);
    // Only a tab stop that was asked for is written; otherwise the window keeps the style it was
    // created with.
    if (m_tabStop.has_value())
        Win32::SetStyleBits(hwnd, Platform::WS_TABSTOP, *m_tabStop);
}

void CWidgetBase::Detach()
{
    Unbind();
}

void CWidgetBase::Unbind()
{
    // A second call finds no window and skips this, as when the destructor runs after
    // WM_NCDESTROY.
    if (m_window != nullptr) {
        Platform::SetWindowLongPtr(m_window, Platform::GWLP_WNDPROC, reinterpret_cast<Platform::LONG_PTR>(m_previousProcedure));
        // Another widget may have taken over the window since; its entry must stay.
        if (GetWidgetBaseOfWindow(m_window) == this)
            SetWidgetBaseOfWindow(m_window, nullptr);
    }
    m_dragDrop.SetWindow(nullptr);
    m_window = nullptr;
    m_threadInvoker.SetTargetWindow(nullptr);
    m_threadInvoker.DiscardPendingCommands();
    m_topLevelWindow = nullptr;
    m_parentWindow = nullptr;
}

Platform::LRESULT CWidgetBase::SubclassWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                                  Platform::LPARAM lParam)
{
    CWidgetBase* widget = GetWidgetBaseOfWindow(hwnd);
    // Covers messages that arrive while no widget is bound to the window, or while the bound one
    // does not hold this handle.
    if (widget == nullptr || widget->GetSystemObject() != hwnd)
        return Platform::CallWindowProc(&Platform::DefWindowProc, hwnd, message, wParam, lParam);
    CWin32NativeEvent event(hwnd, message, wParam, lParam);
    widget->ProcessEvent(event);
    // The widget may have deleted itself in ProcessEvent, as an adapter does, so only the local
    // event is used from here.
    return event.GetResult();
}

void CWidgetBase::PrintTo(Platform::HDC dc)
{
    // The flags ask for the frame, the client area and the background, but not for child windows.
    // A hidden window draws nothing because of PRF_CHECKVISIBLE.
    if (m_window != nullptr && dc != nullptr)
        Platform::SendMessage(m_window, Platform::WM_PRINT, reinterpret_cast<Platform::WPARAM>(dc),
                              Platform::PRF_CHECKVISIBLE | Platform::PRF_NONCLIENT | Platform::PRF_CLIENT
                                  | Platform::PRF_ERASEBKGND);
}

void CWidgetBase::DrawTo(Graphics::IDrawSurface& surface)
{
    Graphics::DrawThroughDC(surface, [&](Platform::HDC dc) { m_widgetDrawer.Draw(dc); });
}

bool CWidgetBase::IsWindowThread()
{
    return m_threadInvoker.IsInvokerThread();
}

void CWidgetBase::ProcessEvent(INativeEvent& event)
{
    // PreProcessEvent may point this at one of the widget's own events, which is raised only after
    // the message has been handled. The widget therefore has to survive HandleEvent.
    Core::CEventProvider* notification = nullptr;
    if (PreProcessEvent(event, notification))
        HandleEvent(event);
    // Runs even when PreProcessEvent finished the message, so listeners hear of those too.
    PostProcessEvent(event, notification);
}

void CWidgetBase::HandleEvent(INativeEvent& event)
{
    CallDefaultWindowProc(event);
}

void CWidgetBase::CallDefaultWindowProc(INativeEvent& event)
{
    CallPreviousWindowProc(m_window, m_previousProcedure, event);
}

bool CWidgetBase::Reflect(INativeEvent& event, Platform::HWND control, Platform::UINT message)
{
    // The control's answer becomes the result. Where the caller then returns true, HandleEvent
    // still runs and may replace it.
    event.SetResult(Platform::SendMessage(control, message, event.GetWParam(), event.GetLParam()));
    return true;
}

// Returns false when the message is finished here and HandleEvent must not see it.
bool CWidgetBase::PreProcessEvent(INativeEvent& event, Core::CEventProvider*& notification)
{
    // A child window gets no message when one of its ancestors moves to another parent, so the
    // top-level window is compared on each message.
    if (const Platform::HWND topLevel = GetTopLevelWindow(); topLevel != m_topLevelWindow) {
        m_topLevelWindow = topLevel;
        CWin32NativeEvent copy(event);
        GetWidgetEventsTarget()->OnTopLevelWindowChanged(copy);
        m_topLevelWindowChangedEvent.Notify();
    }
    // A window handle only for the command and colour messages below; for others lParam means
    // something else and this value is not used.
    const auto control = reinterpret_cast<Platform::HWND>(event.GetLParam());
    switch (event.GetMessage()) {
    case Platform::WM_DESTROY:
        m_threadInvoker.FlushPendingCommands();
        // An update still waiting belongs to the window that is going. Left true, the flag would
        // stop RedrawRect from queuing updates for the next one.
        m_updatePending = false;
        return true;
    case Platform::WM_MOVE:
        GetPosition();
        return true;
    case Platform::WM_SIZE:
        GetSize();
        return true;
    case Platform::WM_ENABLE:
        // ApplyEnable calls EnableWindow with m_enabled already set, so no difference is found
        // then. A change made directly on the window is taken over and reported here.
        if (const bool enabled = event.GetWParam() == 1; enabled != m_enabled) {
            m_enabled = enabled;
            notification = &m_enableChangedEvent;
        }
        return true;
    case Platform::WM_SETCURSOR: {
        // Asked of the widget, not read from its own field: a light widget adapter shows the
        // cursor of the light widget under the pointer.
        const CCursor* cursor = GetCursor();
        // Without a cursor of its own the widget leaves the choice to the previous procedure.
        if (cursor == nullptr)
            return true;
        SetCurrentCursor(cursor->GetSystemObject());
        event.SetResult(1);
        return false;
    }
    case Platform::WM_NOTIFY: {
        const auto* header = reinterpret_cast<const Platform::NMHDR*>(event.GetLParam());
        if (header != nullptr && header->hwndFrom != nullptr)
            Reflect(event, header->hwndFrom, ReflectedMessageBase + Platform::WM_NOTIFY);
        return true;
    }
    case Platform::WM_COMMAND:
        // Commands from a menu or an accelerator carry no control and are not sent back.
        if (control != nullptr)
            Reflect(event, control, ReflectedMessageBase + Platform::WM_COMMAND);
        return true;
    case Platform::WM_TIMER:
        m_timerProvider.OnTimer(event.GetWParam());
        return true;
    case Platform::WM_CTLCOLOREDIT:
    case Platform::WM_CTLCOLORSTATIC:
        // Only framework widgets know the reflected form; another control keeps its parent's
        // handling.
        if (control == m_window || !IsWidgetWindow(control))
            return true;
        // The result is the brush chosen by the control. Returning false keeps the default
        // handling from replacing it, unlike the notify and command cases.
        Reflect(event, control, ReflectedMessageBase + event.GetMessage());
        return false;
    case Platform::WM_MOUSEMOVE: {
        // A child takes the focus from a passing pointer only inside the active window, so
        // pointing at it does not pull the focus from another window.
        if (m_autoFocus && (!Win32::IsChildWindow(m_window) || IsInActiveWindow(*this)))
            SetFocus(true);
        // A tracking request ends once its hover or leave message has been sent, so each move
        // makes a new one. CWidget relies on the leave message to notice the next entry.
        Platform::TRACKMOUSEEVENT track;
        track.cbSize = 24;
        track.dwFlags = Platform::TME_HOVER | Platform::TME_LEAVE;
        track.hwndTrack = m_window;
        track.dwHoverTime = m_hoverTime;
        Platform::TrackMouseEvent(&track);
        return true;
    }
    case CWin32ThreadInvokerBase::InvokeMessage:
        // Only the widget's own invoker takes the message; an adapter leaves it to the window.
        return PassesInvokerMessage(GetThreadInvoker(), m_threadInvoker, event);
    default:
        return true;
    }
}

void CWidgetBase::PostProcessEvent(INativeEvent& event, Core::CEventProvider* notification)
{
    if (notification != nullptr)
        notification->Notify();
    CWin32NativeEvent copy(event);
    switch (event.GetMessage()) {
    case Platform::WM_CREATE:
        // Timers belong to a window, so those set earlier are started again before listeners hear
        // of the creation.
        m_timerProvider.RearmTimers();
        m_createEvent.Notify();
        break;
    case Platform::WM_DESTROY:
        m_hostLightWidget = nullptr;
        m_destroyEvent.Notify();
        break;
    case Platform::WM_MOVE:
        GetPosition();
        break;
    case Platform::WM_SIZE:
        m_sizeChangedEvent.Notify();
        break;
    case Platform::WM_SETFOCUS:
    case Platform::WM_KILLFOCUS:
        m_focusChangedEvent.Notify();
        break;
    case Platform::WM_MOUSEHOVER: {
        CWin32PositionEvent position(copy);
        m_mouseHoverEvent.Notify(position.GetPosition());
        break;
    }
    default:
        break;
    }
    // Listeners get each message here, after its handling and after the more specific events
    // above.
    m_eventReceivedEvent.Notify(copy);
    // The last message a window receives: the handle is worthless afterwards, and the destructor
    // must not find it.
    if (event.GetMessage() == Platform::WM_NCDESTROY)
        Unbind();
}

Core::C2DSize CWidgetBase::GetSize() const
{
    const Core::C2DSize size = CWidgetRoot::GetSize();
    return Core::C2DSize(ZeroWhenUnset(size.width), ZeroWhenUnset(size.height));
}

Core::C2DSize CWidgetBase::GetClientSize() const
{
    const Core::C2DSize size = CWidgetRoot::GetClientSize();
    return Core::C2DSize(ZeroWhenUnset(size.width), ZeroWhenUnset(size.height));
}

void CWidgetBase::ApplyEnable()
{
    // Without a window the flag alone is kept; window creation reads it for the style bits.
    if (m_window == nullptr)
        return;
    Platform::EnableWindow(m_window, m_enabled);
    Invalidate();
}

void CWidgetBase::ApplyShow()
{
    if (m_window == nullptr)
        return;
    if (!m_shown)
        Invalidate();
    Win32::ShowSystemWindow(m_window, m_shown);
    // Requested after the window shows, because Invalidate does not go on to the transparent
    // siblings while it is hidden.
    if (m_shown)
        Invalidate();
}

void CWidgetBase::Enable(bool enable)
{
    ChangeWindowState(*this, m_enabled, enable, &CWidgetBase::ApplyEnable, m_window, m_threadInvoker, m_enableChangedEvent);
}

void CWidgetBase::Show(bool show)
{
    ChangeWindowState(*this, m_shown, show, &CWidgetBase::ApplyShow, m_window, m_threadInvoker, m_visibilityChangedEvent);
}

void CWidgetBase::SetOpacity(float opacity)
{
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    // A top-level window is blended by the system as a whole. For a child only the stored value
    // changes, and CWidget treats anything below 1 as transparent.
    if (m_window != nullptr && !Win32::IsChildWindow(m_window))
        Win32::SetLayeredAlpha(m_window, opacity);
    CWidgetRoot::SetOpacity(opacity);
}

bool CWidgetBase::AddDragDropSource(IDragDropSource* source)
{
    return m_dragDrop.AddDragSource(source);
}

bool CWidgetBase::RemoveDragDropSource(IDragDropSource* source)
{
    return m_dragDrop.RemoveDragSource(source);
}

void CWidgetBase::AddDragDropTarget(IDragDropTarget* target)
{
    m_dragDrop.AddDropTarget(target);
}

void CWidgetBase::RemoveDragDropTarget(IDragDropTarget* target)
{
    m_dragDrop.RemoveDropTarget(target);
}

void CWidgetBase::Invalidate(const Core::C2DRectangle& rectangle)
{
    if (m_window == nullptr)
        return;
    if (!IsWindowThread()) {
        // The caller does not wait: the rectangle is copied into the command and the redraw
        // happens later.
        m_threadInvoker.InvokeAsync(new CRedrawCommand(*this, rectangle, true, false), true);
        return;
    }
    RedrawRect(rectangle, false);
    // Nothing shows while the window or a parent is hidden: showing it repaints it all.
    if (!IsShown() || !Platform::IsWindowVisible(m_window))
        return;
    // Transparent widgets above this one, or above a parent it lies in, show what changed.
    const Core::C2DPoint origin = GetScreenPosition();
    IWidget* widget = this;
    while (widget != nullptr && Win32::IsChildWindow(widget->GetSystemObject())) {
        // The rectangle is carried over through screen coordinates. With this widget at (110, 70)
        // and its parent at (100, 50), a rectangle at (5, 5) becomes (15, 25) in the parent. On
        // the first round both origins are equal and nothing shifts.
        const Core::C2DPoint at = widget->GetScreenPosition();
        RedrawTransparentSiblings(*widget, Core::C2DRectangle(rectangle.x + origin.x - at.x, rectangle.y + origin.y - at.y,
                                                              rectangle.width, rectangle.height));
        // The walk ends below a parent that is no framework widget.
        if (!IsWidgetWindow(Platform::GetParent(widget->GetSystemObject())))
            break;
        widget = widget->GetParent();
    }
}

void CWidgetBase::RedrawRect(const Core::C2DRectangle& rectangle, bool all)
{
    if (m_window == nullptr)
        return;
    if (!IsWindowThread()) {
        m_threadInvoker.InvokeAsync(new CRedrawCommand(*this, rectangle, false, all), true);
        return;
    }
    // RECT holds edges, not sizes: x 10 with width 30 gives left 10 and right 40.
    const Platform::RECT rect{rectangle.x, rectangle.y, rectangle.x + rectangle.width, rectangle.y + rectangle.height};
    // This only marks the area; painting follows with WM_PAINT or with Update. Children are left
    // out because the loop below picks the ones that need it.
    Platform::RedrawWindow(m_window, &rect, nullptr,
                           Platform::RDW_INVALIDATE | Platform::RDW_ERASE | Platform::RDW_NOCHILDREN | Platform::RDW_FRAME);
    // One update serves all redraws until it has run: ten in a row queue a single one. If queuing
    // fails the flag stays false and the next redraw tries again.
    if (m_autoUpdate && !m_updatePending)
        m_updatePending = m_threadInvoker.InvokeAsync(&m_updateCommand, false);

    CWidgetIterator children(*this, false);
    for (children.MoveToBegin(); !children.IsAtEnd(); children.MoveNext()) {
        IWidget* child = children.GetItem();
        // An opaque child hides what changed beneath it, so it is redrawn only when all is set; a
        // transparent one shows the change.
        if ((!child->IsTransparent() && !all) || !child->IsShown())
            continue;
        const Core::C2DPoint at = child->GetAbsolutePosition();
        const Core::C2DRectangle common
            = Core::C2DRectangle::Intersection(Core::C2DRectangle(at, child->GetSize()), rectangle);
        // The common part is moved into the child's coordinates. For a 40 by 40 child at (50, 10)
        // and the rectangle (0, 0, 60, 60), the common part is (50, 10, 10, 40) and the child
        // redraws (0, 0, 10, 40). Its own children follow in the same way.
        if (common.width > 0 && common.height > 0)
            child->RedrawRect(Core::C2DRectangle(common.x - at.x, common.y - at.y, common.width, common.height), all);
    }
}

bool CWidgetBase::Update()
{
    if (m_window != nullptr)
        Platform::UpdateWindow(m_window);
    // Cleared after the painting, so a redraw requested during it queues no further update and
    // waits for the ordinary WM_PAINT.
    m_updatePending = false;
    return true;
}

bool CWidgetBase::IsTabStop() const
{
    // Once there is a window its style bit is the truth, since it can be changed without
    // SetTabStop.
    return m_window != nullptr ? Win32::IsTabStopWindow(m_window) : m_tabStop.value_or(false);
}

void CWidgetBase::SetTabStop(bool tabStop)
{
    // Remembered even when a window exists, so that Attach can apply it to a later one.
    m_tabStop = tabStop;
    if (m_window != nullptr)
        Win32::SetStyleBits(m_window, Platform::WS_TABSTOP, tabStop);
}

} // namespace Zorvik::GUI
