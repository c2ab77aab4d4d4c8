#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace X11Tests {

// Plays a host that opens the editor before its plug-in window is shown, as Linux hosts do.
// Ardour's shape: the editor opens in a 1x1 window of the host's own under the root, which the
// host embeds into its plug-in window afterwards, mapping it, then the plug-in window; as Ardour
// does it, that 1x1 window is override-redirect, at the screen's corner and shown from the start
// (ArdourShownAtCorner). Qtractor's shape: the editor opens in a child of a top-level that is not
// shown; the host moves that child into another top-level, destroys the first, and shows the new
// one.
class CEmbeddingHost {
public:
    enum class EShape { Ardour, ArdourShownAtCorner, Qtractor };

    // The host's first window under the root stands at x, y (at 0, 0 in Ardour's shown shape).
    explicit CEmbeddingHost(EShape shape, int x = 0, int y = 0) : m_shape(shape), m_display(XOpenDisplay(nullptr))
    {
        if (m_display == nullptr)
            return;
        const Window root = DefaultRootWindow(m_display);
        if (shape == EShape::Qtractor) {
            m_first = MakeWindow(root, 1, 1, x, y);
            m_window = MakeWindow(m_first, 1, 1);
            XMapWindow(m_display, m_window);
        } else if (shape == EShape::ArdourShownAtCorner) {
            m_window = MakeWindow(root, 1, 1);
            XSetWindowAttributes attributes{};
            attributes.override_redirect = True;
            XChangeWindowAttributes(m_display, m_window, CWOverrideRedirect, &attributes);
            XMapWindow(m_display, m_window);
        } else {
            m_window = MakeWindow(root, 1, 1, x, y);
        }
        // Hosts take the button presses of their own window.
        XSelectInput(m_display, m_window, ButtonPressMask | StructureNotifyMask);
        XSync(m_display, False);
    }
    ~CEmbeddingHost()
    {
        if (m_display == nullptr)
            return;
        for (Window window : {m_top, m_first})
            if (window != None)
                XDestroyWindow(m_display, window);
        XSync(m_display, False);
        XCloseDisplay(m_display);
    }
    CEmbeddingHost(const CEmbeddingHost&) = delete;
    CEmbeddingHost& operator=(const CEmbeddingHost&) = delete;

    Display* GetDisplay() const { return m_display; }
    // The window the editor opens in.
    Window GetWindow() const { return m_window; }
    void* GetWindowId() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_window)); }
    // The plug-in window, a window manager's client once shown; None before.
    Window GetTopLevel() const { return m_top; }
    // The editor's window in the host's; None without one.
    Window GetEditorWindow() const
    {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = None;
        if (XQueryTree(m_display, m_window, &root, &parent, &children, &count) != 0 && children != nullptr) {
            found = count > 0 ? children[0] : None;
            XFree(children);
        }
        return found;
    }

    // The plug-in window that Show makes is a utility window of the host's window group, led by
    // the leader, as Ardour makes its plug-in windows.
    void MakeUtilityOfGroup(Window leader) { m_groupLeader = leader; }
    // The host shows its plug-in window at the size the editor told, transient for the host's
    // main window when it names one, as Ardour's plug-in windows are; at x, y without a window
    // manager.
    void Show(int width, int height, Window main = None, int x = 0, int y = 0)
    {
        m_top = MakeWindow(DefaultRootWindow(m_display), width, height, x, y);
        XStoreName(m_display, m_top, "Plug-in window");
        if (main != None)
            XSetTransientForHint(m_display, m_top, main);
        if (m_groupLeader != None) {
            XWMHints hints{};
            hints.flags = InputHint | WindowGroupHint;
            hints.input = True;
            hints.window_group = m_groupLeader;
            XSetWMHints(m_display, m_top, &hints);
            const Atom utility = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_UTILITY", False);
            XChangeProperty(m_display, m_top, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&utility), 1);
        }
        XReparentWindow(m_display, m_window, m_top, 0, 0);
        XResizeWindow(m_display, m_window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XMapWindow(m_display, m_window);
        if (m_shape == EShape::Qtractor) {
            XDestroyWindow(m_display, m_first);
            m_first = None;
        }
        XMapWindow(m_display, m_top);
        XSync(m_display, False);
    }
    // The host hides its plug-in window and shows it again: a window manager manages it anew.
    void ShowAgain()
    {
        XUnmapWindow(m_display, m_top);
        XSync(m_display, False);
        XMapWindow(m_display, m_top);
        XSync(m_display, False);
    }
    // The editor asked for another size (audioMasterSizeWindow).
    void Resize(int width, int height)
    {
        if (m_top != None)
            XResizeWindow(m_display, m_top, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XResizeWindow(m_display, m_window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(m_display, False);
    }

private:
    Window MakeWindow(Window parent, int width, int height, int x = 0, int y = 0)
    {
        const int screen = DefaultScreen(m_display);
        return XCreateSimpleWindow(m_display, parent, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                   0, 0, BlackPixel(m_display, screen));
    }

    EShape m_shape;
    Display* m_display;
    Window m_first = None;
    Window m_window = None;
    Window m_top = None;
    Window m_groupLeader = None;
};

} // namespace X11Tests
