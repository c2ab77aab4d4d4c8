// A drag loop's input on the connection of the thread that runs it: the pointer and the
// keyboard are grabbed for the loop, and their events become its states instead of messages.
#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11DragImage.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11DragsInFlight.h"
#include "Platform/Backends/X11/X11Keys.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

namespace Platform::X11 {

namespace {

unsigned int ButtonMask(unsigned int button)
{
    return button == 1 ? Button1Mask : button == 2 ? Button2Mask : button == 3 ? Button3Mask : 0;
}

// The keyboard's messages and the client area's pointer messages (Win32's key and mouse ranges).
bool IsPointerOrKeyMessage(UINT message)
{
    return (message >= 0x0100 && message <= 0x0109) || (message >= 0x0200 && message <= 0x020E);
}

} // namespace

bool CX11Connection::BeginDrag()
{
    if (!DragsInFlight::Begin())
        return false;
    CX11ErrorTrap trap(m_display);
    const Window window = m_lastPressWindow != None ? m_lastPressWindow : m_root;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    if (XGrabPointer(m_display, window, False, events, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) !=
        GrabSuccess) {
        DragsInFlight::End();
        return false;
    }
    // Escape and the modifiers reach the loop even while the host has the keyboard focus; a
    // keyboard another client holds leaves the drag to the pointer.
    XGrabKeyboard(m_display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    XQueryPointer(m_display, window, &root, &child, &m_dragPoint.x, &m_dragPoint.y, &x, &y, &m_dragState);
    m_dragging = true;
    m_dragInputs.clear();
    m_lastDragInput = DRAGINPUT{};
    m_lastDragInput.point = m_dragPoint;
    m_lastDragInput.keyState = static_cast<DWORD>(GetMouseKeyState(m_dragState));
    return true;
}

void CX11Connection::EndDrag()
{
    CX11ErrorTrap trap(m_display);
    m_dragging = false;
    m_dragInputs.clear();
    m_dndSource->End();
    m_dragImage.reset();
    XUngrabKeyboard(m_display, CurrentTime);
    XUngrabPointer(m_display, CurrentTime);
    XFlush(m_display);
    // The target heard the drag's end: a module going may go on.
    DragsInFlight::End();
    // The loop took the release: the layer's buttons and modifiers are as the last state was.
    SetAsyncKeyDown(VK_LBUTTON, (m_dragState & Button1Mask) != 0);
    SetAsyncKeyDown(VK_MBUTTON, (m_dragState & Button2Mask) != 0);
    SetAsyncKeyDown(VK_RBUTTON, (m_dragState & Button3Mask) != 0);
    SetAsyncKeyDown(VK_SHIFT, (m_dragState & ShiftMask) != 0);
    SetAsyncKeyDown(VK_CONTROL, (m_dragState & ControlMask) != 0);
    SetAsyncKeyDown(VK_MENU, (m_dragState & Mod1Mask) != 0);
}

void CX11Connection::ShowDragImage(const DRAGIMAGE& image)
{
    CX11ErrorTrap trap(m_display);
    m_dragImage = std::make_unique<CX11DragImage>(m_display, image, m_dragPoint);
}

DWORD CX11Connection::DragOverOutside(IDataObject* data, POINT point, DWORD okEffects)
{
    CX11ErrorTrap trap(m_display);
    return m_dndSource->DragOver(data, point, okEffects);
}

DWORD CX11Connection::DropOutside()
{
    CX11ErrorTrap trap(m_display);
    // The target asks for the data and says it is done: our events are read meanwhile.
    return m_dndSource->Drop([this](std::chrono::milliseconds limit) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            Dispatch(event);
        }
        pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(limit.count()));
    });
}

void CX11Connection::LeaveOutside()
{
    CX11ErrorTrap trap(m_display);
    m_dndSource->Leave();
}

// The thread waits for its messages and the display's events together: a message for it (a
// host's call handed over, the module's end) reaches it during the drag too.
bool CX11Connection::ReadDragInput(DRAGINPUT& input)
{
    // The connection stays while the loop reads it, whatever the messages handled meanwhile close.
    ++m_dispatching;
    bool read = false;
    for (;;) {
        if (DragsInFlight::IsModuleGoing())
            break;
        bool quit = false;
        const bool dispatched = DispatchBesideDrag(quit);
        if (quit)
            break;
        if (!m_dragInputs.empty()) {
            input = m_dragInputs.front();
            m_dragInputs.pop_front();
            m_lastDragInput = input;
            m_lastDragInput.escapePressed = false;
            read = true;
            break;
        }
        if (dispatched || m_dndSource->TakeAnswer()) {
            // The loop looks whether what ran ended it, or what the target takes now, the pointer
            // and keys as the last input left them.
            input = m_lastDragInput;
            read = true;
            break;
        }
        WaitMessage();
    }
    --m_dispatching;
    return read;
}

bool CX11Connection::DispatchBesideDrag(bool& quit)
{
    bool any = false;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            quit = true;
            return true;
        }
        if (IsPointerOrKeyMessage(msg.message))
            continue;
        DispatchMessage(&msg);
        any = true;
    }
    return any;
}

bool CX11Connection::TakeDragEvent(const XEvent& event, DRAGINPUT& input)
{
    switch (event.type) {
    case MotionNotify:
        m_dragPoint = POINT{event.xmotion.x_root, event.xmotion.y_root};
        m_dragState = event.xmotion.state;
        break;
    case ButtonPress:
    case ButtonRelease:
        m_dragPoint = POINT{event.xbutton.x_root, event.xbutton.y_root};
        m_dragState = event.type == ButtonPress ? event.xbutton.state | ButtonMask(event.xbutton.button)
                                                : event.xbutton.state & ~ButtonMask(event.xbutton.button);
        break;
    case KeyPress:
    case KeyRelease: {
        XKeyEvent key = event.xkey;
        const KeySym symbol = XLookupKeysym(&key, 0);
        input.escapePressed = event.type == KeyPress && symbol == XK_Escape;
        // The state is the one before the key: a modifier's own change follows it.
        unsigned int modifier = 0;
        if (symbol == XK_Shift_L || symbol == XK_Shift_R)
            modifier = ShiftMask;
        else if (symbol == XK_Control_L || symbol == XK_Control_R)
            modifier = ControlMask;
        else if (symbol == XK_Alt_L || symbol == XK_Alt_R || symbol == XK_Meta_L || symbol == XK_Meta_R)
            modifier = Mod1Mask;
        m_dragState = event.type == KeyPress ? event.xkey.state | modifier : event.xkey.state & ~modifier;
        break;
    }
    default:
        return false;
    }
    if (m_dragImage != nullptr)
        m_dragImage->MoveTo(m_dragPoint);
    input.point = m_dragPoint;
    input.keyState = static_cast<DWORD>(GetMouseKeyState(m_dragState));
    return true;
}

} // namespace Platform::X11
