// A drag loop's input on the connection of the thread that runs it: the pointer and the
// keyboard are grabbed for the loop, and their events become its states instead of messages.
#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11DragImage.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/X11Keys.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/WindowConstants.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <cerrno>

namespace Platform::X11 {

namespace {

unsigned int ButtonMask(unsigned int button)
{
    return button == 1 ? Button1Mask : button == 2 ? Button2Mask : button == 3 ? Button3Mask : 0;
}

} // namespace

bool CX11Connection::BeginDrag()
{
    CX11ErrorTrap trap(m_display);
    const Window window = m_lastPressWindow != None ? m_lastPressWindow : m_root;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    if (XGrabPointer(m_display, window, False, events, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) !=
        GrabSuccess)
        return false;
    // Escape and the modifiers reach the loop even while the host has the keyboard focus; a
    // keyboard another client holds leaves the drag to the pointer.
    XGrabKeyboard(m_display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    XQueryPointer(m_display, window, &root, &child, &m_dragPoint.x, &m_dragPoint.y, &x, &y, &m_dragState);
    return true;
}

void CX11Connection::EndDrag()
{
    CX11ErrorTrap trap(m_display);
    m_dndSource->End();
    m_dragImage.reset();
    XUngrabKeyboard(m_display, CurrentTime);
    XUngrabPointer(m_display, CurrentTime);
    XFlush(m_display);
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

bool CX11Connection::ReadDragInput(DRAGINPUT& input)
{
    ++m_dispatching;
    for (;;) {
        {
            CX11ErrorTrap trap(m_display);
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (TakeDragEvent(event, input)) {
                    --m_dispatching;
                    return true;
                }
            }
        }
        // Flushing may read events into the library's queue: they are taken before waiting.
        if (Flush())
            continue;
        pollfd descriptor{ConnectionNumber(m_display), POLLIN, 0};
        if (poll(&descriptor, 1, -1) < 0 && errno != EINTR) {
            --m_dispatching;
            return false;
        }
    }
}

// Pointer and key events are the loop's; everything else is handled as ever.
bool CX11Connection::TakeDragEvent(XEvent& event, DRAGINPUT& input)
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
        const KeySym symbol = XLookupKeysym(&event.xkey, 0);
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
        Dispatch(event);
        return false;
    }
    if (m_dragImage != nullptr)
        m_dragImage->MoveTo(m_dragPoint);
    input.point = m_dragPoint;
    input.keyState = static_cast<DWORD>(GetMouseKeyState(m_dragState));
    return true;
}

} // namespace Platform::X11
