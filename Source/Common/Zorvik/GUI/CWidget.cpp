/*
 * Gives a widget its native window and turns the window's messages into calls on its event, mouse
 * and keyboard targets. Both creation paths end in Attach, after which messages come through
 * CWidgetBase to HandleEvent; what that does not finish goes on to the window's previous
 * procedure. The button flags decide about capture, drags and clicks. The last position and size,
 * kept by the move and size handlers, tell which area to show again once the widget has left it.
 */
#include "Zorvik/GUI/CWidget.h"

#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/CWin32Events.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"
#include "Zorvik/GUI/CWin32WindowClassManager.h"
#include "Zorvik/GUI/ILightWidget.h"
#include "Zorvik/GUI/IWindow.h"
#include "Zorvik/GUI/ModuleUniqueName.h"
#include "Zorvik/GUI/Private/CEvent.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/GUI/WindowProperties.h"
#include "Zorvik/Graphics/I2DGraphics.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/System/Module.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"


namespace Zorvik::GUI {

namespace {

// Raised without moving, sizing, activating or redrawing.
constexpr Platform::UINT raiseFlags = 0x631B;

} // namespace

CWidget::CWidget() : m_nativeMouseTarget(*this), m_nativeKeyboardTarget(*this)
{
    std::unique_ptr<CCursor> arrow(CCursor::CreateStandard(0));
    SetCursor(arrow.get());
}

CWidget::~CWidget()
{
    // The base destructor unbinds the window before destroying it, so WM_DESTROY no longer reaches
    // HandleEvent and the buffers have to be freed here.
    DeleteBuffers();
}

bool CWidget::CreateChildWindow(Platform::HWND parent, bool clipChildren, bool doubleClick,
                                Platform::UINT extraClassStyle)
{
    // A widget has one window at a time, so the old one goes before its successor is made.
    if (m_window != nullptr)
        DestroySystemObject();
    // Double clicks are a style of the window class, not of the single window, hence two class
    // names.
    const Core::CCharString className = MakeModuleUniqueName(
        doubleClick ? "_Zorvik_GUI_DoubleClickChildWindowClass64_" : "_Zorvik_GUI_ChildWindowClass64_");
    Platform::WNDCLASSEX record;
    record.cbSize = 80;
    record.style = (doubleClick ? Platform::CS_DBLCLKS : 0u) | extraClassStyle;
    record.lpfnWndProc = &CWidget::ChildWindowProc;
    record.hInstance = Platform::GetCurrentModuleHandle();
    record.lpszClassName = className.GetString();
    CWin32WindowClassManager::GetInstance().RegisterWindowClass(record);
    Platform::DWORD style = Platform::WS_CHILD | Platform::WS_CLIPSIBLINGS;
    if (clipChildren)
        style |= Platform::WS_CLIPCHILDREN;
    // Show and enable states set before there was a window take effect through the style bits.
    if (IsShown())
        style |= Platform::WS_VISIBLE;
    if (!IsEnabled())
        style |= Platform::WS_DISABLED;
    const Core::C2DPoint at = GetAbsolutePosition();
    // CWidgetBase::GetSize turns a size that was never set into 0 by 0, so the marker value does
    // not reach the system.
    const Core::C2DSize size = GetSize();
    // The widget travels as the creation parameter; ChildWindowProc picks it up in WM_CREATE, so
    // it is attached before this call returns. When OnCreate refuses, the call yields null and the
    // method returns false.
    return Platform::CreateWindowEx(0, className.GetString(), "", style, at.x, at.y, size.width, size.height, parent,
                                    nullptr, Platform::GetCurrentModuleHandle(), this)
        != nullptr;
}

bool CWidget::CreateChildWindow(IWidget& parent, bool clipChildren, bool doubleClick, Platform::UINT extraClassStyle)
{
    return CreateChildWindow(parent.GetSystemObject(), clipChildren, doubleClick, extraClassStyle);
}

bool CWidget::CreateControlWindow(Platform::DWORD exStyle, const char* className, const char* title,
                                  Platform::DWORD style, IWidget* parent)
{
    if (m_window != nullptr)
        DestroySystemObject();
    if (IsShown())
        style |= Platform::WS_VISIBLE;
    if (!IsEnabled())
        style |= Platform::WS_DISABLED;
    const Core::C2DPoint at = GetAbsolutePosition();
    const Core::C2DSize size = GetSize();
    // The control's class has its own procedure, which knows nothing of the widget, so no creation
    // parameter is passed. The widget is attached only afterwards and does not see the WM_CREATE
    // of this window.
    Platform::HWND hwnd = Platform::CreateWindowEx(exStyle, className, title, style, at.x, at.y, size.width, size.height,
                                                   parent != nullptr ? parent->GetSystemObject() : nullptr, nullptr,
                                                   Platform::GetCurrentModuleHandle(), nullptr);
    if (hwnd == nullptr)
        return false;
    Attach(hwnd);
    // The system puts a new child window beneath its siblings; this brings it to the top of them.
    if (Win32::IsChildWindow(hwnd))
        Platform::SetWindowPos(hwnd, Platform::HWND_TOP, 0, 0, 0, 0, raiseFlags);
    return true;
}

// Serves as the window's procedure only until WM_CREATE, when Attach puts the subclass procedure
// in its place. It then stays on as the widget's previous procedure, so messages the widget leaves
// over come back here and end in DefWindowProc.
Platform::LRESULT CWidget::ChildWindowProc(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                           Platform::LPARAM lParam)
{
    // lParam is a CREATESTRUCT only for WM_CREATE. The message is tested first in the condition
    // below, so the pointer is not followed for another message.
    const auto* create = reinterpret_cast<const Platform::CREATESTRUCT*>(lParam);
    if (message != Platform::WM_CREATE || create == nullptr || create->lpCreateParams == nullptr)
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    auto* widget = static_cast<CWidget*>(create->lpCreateParams);
    widget->Attach(hwnd);
    // Attach came too late for the subclass procedure to receive this message, so WM_CREATE is run
    // through the widget by hand. A result of -1 makes the system give up the window.
    CWin32NativeEvent event(hwnd, message, wParam, lParam);
    widget->ProcessEvent(event);
    if (Win32::IsChildWindow(hwnd))
        Platform::SetWindowPos(hwnd, Platform::HWND_TOP, 0, 0, 0, 0, raiseFlags);
    return event.GetResult();
}

bool CWidget::CreateInLightWidget(ILightWidget& host)
{
    // The new window's parent is the host's adapter; without one nothing is recorded or created.
    IWidget* adapter = host.GetAdapter();
    if (adapter == nullptr)
        return false;
    SetHostLightWidget(&host);
    return CreateInWidget(*adapter);
}

bool CWidget::CreateInWindow(IWindow& window)
{
    IWidget* parent = GetWidgetOfWindow(window.GetSystemObject());
    const bool created = parent != nullptr && CreateInWidget(*parent);
    // The window gets the widget as its content even when the creation failed; only the return
    // value tells the difference.
    window.SetContent(this, false);
    return created;
}

bool CWidget::IsTransparent() const
{
    // Only a child window counts as transparent here: the opacity of a top-level window is left to
    // the system by CWidgetBase::SetOpacity.
    if (!Win32::IsChildWindow(m_window))
        return false;
    if (m_opacity < 1.0f)
        return true;
    const Graphics::I2DGraphics* content = const_cast<CWidget*>(this)->GetGraphics();
    return content != nullptr && content->IsTransparent();
}

void CWidget::SetSize(const Core::C2DSize& size)
{
    // With a window, the content is resized in HandleSize when WM_SIZE arrives. Without one no
    // such message comes, so it is done here.
    if (Graphics::I2DGraphics* content = GetGraphics(); content != nullptr && m_window == nullptr)
        content->SetSize(size);
    CWidgetBase::SetSize(size);
}

bool CWidget::IsMouseSensitiveAt(const Core::C2DPoint& point)
{
    if (!IsMouseSensitive())
        return false;
    if (!IsTransparent() || !Win32::IsChildWindow(m_window))
        return true;
    Graphics::I2DGraphics* content = GetGraphics();
    // While the window holds the capture, every point counts as a hit, so a drag that began on a
    // drawn pixel goes on over a transparent one. Otherwise the content decides for each point.
    return content == nullptr || Platform::GetCapture() == m_window || content->HitTest(point);
}

void CWidget::HandleEvent(INativeEvent& event)
{
    IWidgetEventsTarget& events = *GetWidgetEventsTarget();
    Graphics::I2DGraphics* content = GetGraphics();
    // A case that returns has finished the message; one that breaks leaves it to
    // CWidgetBase::HandleEvent and so to the previous window procedure.
    switch (event.GetMessage()) {
    case Platform::WM_CREATE:
        if (!events.OnCreate(CWin32OpenEvent(event))) {
            // -1 in answer to WM_CREATE makes the system destroy the window, and CreateWindowEx
            // returns null.
            event.SetResult(-1);
        } else {
            event.SetResult(0);
            // A dirty region left from an earlier window says nothing about this one.
            if (m_dirtyRegion != nullptr) {
                Platform::DeleteObject(m_dirtyRegion);
                m_dirtyRegion = nullptr;
            }
        }
        return;
    case Platform::WM_DESTROY:
        events.OnDestroy(Private::CEvent(event));
        // The buffers are the window's: a widget kept for another window makes new ones at its
        // first paint there, and a closed editor holds no picture of itself meanwhile.
        DeleteBuffers();
        return;
    case Platform::WM_MOVE:
        HandleMove(event);
        return;
    case Platform::WM_SIZE:
        HandleSize(event);
        return;
    case Platform::WM_SETFOCUS:
        GetKeyboardTarget()->OnSetFocus(Private::CEvent(event));
        return;
    case Platform::WM_KILLFOCUS:
        m_typedCharacters.Forget();
        GetKeyboardTarget()->OnKillFocus(Private::CEvent(event));
        return;
    case Platform::WM_ENABLE:
        events.OnEnable(CWin32EnableEvent(event));
        return;
    case Platform::WM_PAINT:
        // Without content the previous procedure paints, as for a system control. A transparent
        // child is the exception, since what lies beneath it must be painted too.
        if (content == nullptr && !(IsTransparent() && Win32::IsChildWindow(m_window)))
            break;
        Paint();
        return;
    case Platform::WM_ERASEBKGND:
        if (content == nullptr)
            break;
        EraseBackground(event);
        return;
    case Platform::WM_NCHITTEST: {
        // The message carries screen coordinates as signed 16-bit halves. On a monitor left of the
        // primary one x may be 0xFFF6, which has to become -10 and not 65526.
        Platform::POINT point{static_cast<std::int16_t>(event.GetLParam() & 0xFFFF),
                              static_cast<std::int16_t>((event.GetLParam() >> 16) & 0xFFFF)};
        Platform::ScreenToClient(m_window, &point);
        if (IsMouseSensitiveAt(Core::C2DPoint(point.x, point.y)))
            break;
        event.SetResult(Platform::HTTRANSPARENT);
        return;
    }
    case Platform::WM_GETDLGCODE:
        // With the native target the control's own procedure knows best which dialog keys it
        // needs.
        if (GetKeyboardTarget() == &m_nativeKeyboardTarget)
            break;
        event.SetResult(AnswerDialogCode(event.GetLParam()));
        return;
    case Platform::WM_KEYDOWN:
    case Platform::WM_CHAR:
    case Platform::WM_KEYUP:
        HandleKey(event);
        return;
    case Platform::WM_MOUSEMOVE:
    case Platform::WM_LBUTTONDOWN:
    case Platform::WM_LBUTTONUP:
    case Platform::WM_LBUTTONDBLCLK:
    case Platform::WM_RBUTTONDOWN:
    case Platform::WM_RBUTTONUP:
    case Platform::WM_RBUTTONDBLCLK:
    case Platform::WM_MBUTTONDOWN:
    case Platform::WM_MBUTTONUP:
    case Platform::WM_MOUSEHOVER:
    case Platform::WM_MOUSELEAVE:
        HandleMouse(event);
        return;
    case Platform::WM_MOUSEWHEEL:
        GetMouseTarget()->OnMouseWheel(CWin32MouseWheelEvent(event));
        return;
    case Platform::WM_CAPTURECHANGED:
        return;
    case Platform::WM_HOTKEY:
        GetKeyboardTarget()->OnHotKey(CWin32HotKeyEvent(event));
        return;
    case Platform::WM_PRINTCLIENT:
        if (content == nullptr)
            break;
        PrintClient(event);
        return;
    default:
        break;
    }
    CWidgetBase::HandleEvent(event);
}

void CWidget::HandleMouse(INativeEvent& event)
{
    IMouseTarget& target = *GetMouseTarget();
    const CWin32MouseEvent mouse(event);
    switch (event.GetMessage()) {
    case Platform::WM_MOUSEMOVE:
        // The system sends no message on entry, so the first move after a leave stands for it. The
        // matching WM_MOUSELEAVE is requested in CWidgetBase::PreProcessEvent on each move.
        if (!m_mouseOver) {
            m_mouseOver = true;
            target.OnMouseEnter(mouse);
            m_mouseOverChangedEvent.Notify();
        }
        target.OnMouseMove(mouse);
        // A drag the target does not consume goes to the system drag and drop; the drag runs to
        // its end there, and the press that began it is over.
        if ((m_leftDown || m_rightDown || m_middleDown) && !target.OnMouseDrag(mouse) &&
            GetDragDropHelper().OnMouseMove(mouse)) {
            // Only the left press was handed to the drag helper, so only its flag is cleared. A
            // left release arriving later then makes no click.
            m_leftDown = false;
            if (Platform::GetCapture() != m_window && !m_releasingCapture)
                OnCaptureLost();
        }
        return;
    case Platform::WM_LBUTTONDOWN:
    case Platform::WM_RBUTTONDOWN:
    case Platform::WM_MBUTTONDOWN: {
        // The conditional below yields the flag itself, so the assignment sets the one that
        // belongs to the pressed button.
        const Platform::UINT message = event.GetMessage();
        (message == Platform::WM_LBUTTONDOWN ? m_leftDown : message == Platform::WM_RBUTTONDOWN ? m_rightDown : m_middleDown)
            = true;
        if (IsMouseSensitive())
            SetFocus(true);
        // The capture keeps moves and the release coming when the pointer leaves the window. With
        // the native target it is left alone, and ReleaseCaptureIfIdle makes the same test before
        // giving it back.
        if (HasOwnMouseTarget())
            Platform::SetCapture(m_window);
        // A middle press has no call on the target; it only sets its flag, the focus and the
        // capture.
        if (message == Platform::WM_LBUTTONDOWN) {
            target.OnLeftButtonDown(mouse);
            GetDragDropHelper().OnButtonDown(mouse);
        } else if (message == Platform::WM_RBUTTONDOWN) {
            target.OnRightButtonDown(mouse);
        }
        return;
    }
    case Platform::WM_LBUTTONUP:
    case Platform::WM_RBUTTONUP: {
        const bool left = event.GetMessage() == Platform::WM_LBUTTONUP;
        bool& down = left ? m_leftDown : m_rightDown;
        const bool wasDown = down;
        // Cleared before ReleaseCaptureIfIdle, which reads the flags. With left and right both
        // down, releasing the left one keeps the capture and releasing the right one ends it. The
        // target is called after that, so it may take the capture itself.
        down = false;
        ReleaseCaptureIfIdle();
        if (left)
            target.OnLeftButtonUp(mouse);
        else
            target.OnRightButtonUp(mouse);
        // A release without a press seen here is no click.
        if (wasDown) {
            if (left)
                target.OnLeftClick(mouse);
            else
                target.OnRightClick(mouse);
        }
        if (left)
            GetDragDropHelper().OnButtonUp();
        return;
    }
    case Platform::WM_MBUTTONUP:
        m_middleDown = false;
        ReleaseCaptureIfIdle();
        return;
    case Platform::WM_LBUTTONDBLCLK:
        // The second press of a double click arrives as this message and does not set m_leftDown.
        // Press, release, double click, release therefore give one OnLeftClick and one
        // OnLeftDoubleClick, not a second click.
        target.OnLeftDoubleClick(mouse);
        return;
    case Platform::WM_RBUTTONDBLCLK:
        target.OnRightDoubleClick(mouse);
        return;
    case Platform::WM_MOUSEHOVER:
        target.OnMouseHover(mouse);
        return;
    case Platform::WM_MOUSELEAVE:
        // Cleared first, so that the target and the listeners already find the pointer gone.
        m_mouseOver = false;
        target.OnMouseLeave(Private::CEvent(event));
        m_mouseOverChangedEvent.Notify();
        return;
    default:
        return;
    }
}

// Asked about one key message, the answer is whether the keyboard target wants that key, so
// that the platform knows whether this window takes typing.
Platform::LRESULT CWidget::AnswerDialogCode(Platform::LPARAM asked)
{
    const auto* message = reinterpret_cast<const Platform::MSG*>(asked);
    if (message == nullptr)
        return Platform::DLGC_WANTALLKEYS;
    // The message asked about is wrapped as an event, so the target answers through the same
    // WantsKey that HandleKey uses when the key arrives.
    CWin32NativeEvent key(message->hwnd, message->message, message->wParam, message->lParam);
    return GetKeyboardTarget()->WantsKey(CWin32KeyEvent(key)) ? Platform::DLGC_WANTMESSAGE : 0;
}

void CWidget::ReleaseCaptureIfIdle()
{
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns. The flag marks that time as the
    // widget's own release, which the drag branch of HandleMouse does not report as a lost
    // capture.
    m_releasingCapture = true;
    if (HasOwnMouseTarget() && !m_leftDown && !m_rightDown && !m_middleDown)
        Platform::ReleaseCapture();
    m_releasingCapture = false;
}

// A key the target does not want goes to the parent window, posted; an unwanted character is
// dropped. A key whose character the target wants waits for that character, and its release
// comes as that character's.
void CWidget::HandleKey(INativeEvent& event)
{
    IKeyboardTarget& target = *GetKeyboardTarget();
    const CWin32KeyEvent key(event);
    const Platform::HWND parent = Platform::GetParent(m_window);
    // Key 0x41 goes down and is noted; its character 0x61 is wanted and recorded for that key; on
    // the release of 0x41 typed becomes 0x61. For a message other than a release typed is 0.
    m_typedCharacters.Note(event);
    // Taken on each release, even if the target wants the key itself, so that no entry stays
    // behind for a later press.
    const unsigned char typed = m_typedCharacters.TakeCharacterOf(event);
    if (target.WantsKey(key)) {
        if (event.GetMessage() == Platform::WM_KEYUP) {
            target.OnKeyUp(key);
        } else {
            // Recorded before the call, because OnKeyDown may move the focus, and the Forget which
            // that brings has to find the entry. For WM_KEYDOWN this does nothing.
            m_typedCharacters.NoteTaken(event);
            target.OnKeyDown(key);
        }
        return;
    }
    if (ReleaseTypedCharacter(target, event, typed))
        return;
    // GetParent returns the owner for a popup window, so the child test is needed as well as the
    // null test.
    if (parent == nullptr || !Win32::IsChildWindow(m_window) || event.GetMessage() == Platform::WM_CHAR)
        return;
    if (event.GetMessage() == Platform::WM_KEYDOWN && WantsCharacterOfKeyDown(target, m_window, event))
        return;
    Platform::PostMessage(parent, event.GetMessage(), event.GetWParam(), event.GetLParam());
}

void CWidget::HandleMove(INativeEvent& event)
{
    const Core::C2DSize size = GetSize();
    const Core::C2DPoint position = Win32::GetPositionInParentWindow(m_window);
    if (Win32::IsChildWindow(m_window) && IsShown()) {
        Invalidate(Core::C2DRectangle(Core::C2DPoint(), size));
        // The place just left, in the widget's new coordinates: after a move from (10, 20) to (30,
        // 20) it starts at (-20, 0). That lies outside the window, but Invalidate also passes it
        // to transparent siblings, which may cover it.
        Invalidate(Core::C2DRectangle(m_lastPosition.x - position.x, m_lastPosition.y - position.y, size.width,
                                      size.height));
    }
    // Written only after the old position has been used above.
    m_lastSize = size;
    m_lastPosition = position;
    GetWidgetEventsTarget()->OnMove(CWin32PositionEvent(event));
}

void CWidget::HandleSize(INativeEvent& event)
{
    const CWin32SizeEvent sizeEvent(event);
    const Core::C2DSize size = sizeEvent.GetSize();
    // The content takes the new size first, so that the paints requested below fit the window.
    if (Graphics::I2DGraphics* content = GetGraphics())
        content->SetSize(size);
    if (m_offscreenMode != 0)
        MarkAllDirty();
    if (Win32::IsChildWindow(m_window)) {
        Invalidate(Core::C2DRectangle(Core::C2DPoint(), size));
        // When the width shrinks from 100 to 60, the new rectangle leaves out the strip of 40 that
        // was given up; the old one covers it for the transparent siblings above.
        Invalidate(Core::C2DRectangle(Core::C2DPoint(), m_lastSize));
        // The parent shows again where the widget was.
        Platform::HWND parent = Platform::GetParent(m_window);
        if (IsShown() && IsWidgetWindow(parent))
            if (IWidget* parentWidget = GetWidgetOfWindow(parent))
                parentWidget->Invalidate(Core::C2DRectangle(m_lastPosition, m_lastSize));
    }
    // Recorded after the old values have served, and before the target hears of the size.
    m_lastSize = size;
    m_lastPosition = Win32::GetPositionInParentWindow(m_window);
    GetWidgetEventsTarget()->OnSize(sizeEvent);
}

} // namespace Zorvik::GUI
