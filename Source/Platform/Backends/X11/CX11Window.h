#pragma once

#include "Platform/Backends/X11/CX11HeldKeys.h"
#include "Platform/Backends/X11/X11KeyClaims.h"
#include "Platform/Win32/Types.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <vector>

namespace Platform::X11 {

// The real X window of one layer window: a child of the host's window, a managed top-level
// window, or an override-redirect popup. It shows the layer window's pixels; the layer's
// child windows stay inside those pixels. An OpenGL window is the exception: a subwindow of
// the nearest real window, with its GL configuration's visual, shown by the GL itself; input
// passes through it to its parent. A window that holds another program's window (a hosted
// plug-in's editor) is such a subwindow too, with the default visual, never drawn by us.
class CX11Window {
public:
    enum class EKind { Child, TopLevel, Popup, GL, Foreign };

    // The client area's place in the X parent.
    struct CGeometry {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const CGeometry&) const = default;
    };

    // The visual only for a GL window (the default visual for the others).
    CX11Window(Display* display, HWND hwnd, EKind kind, Window parent, const CGeometry& geometry,
               const XVisualInfo* visual = nullptr);
    ~CX11Window();
    CX11Window(const CX11Window&) = delete;
    CX11Window& operator=(const CX11Window&) = delete;

    HWND GetHandle() const { return m_hwnd; }
    Window GetId() const { return m_window; }
    EKind GetKind() const { return m_kind; }
    Window GetParent() const { return m_parent; }
    const CGeometry& GetGeometry() const { return m_geometry; }
    bool IsMapped() const { return m_mapped; }
    bool IsGone() const { return m_gone; }
    // Placed under the nearest real window as its layer window is, and never drawn by us.
    bool IsSubwindow() const { return m_kind == EKind::GL || m_kind == EKind::Foreign; }

    void Reparent(Window parent, const CGeometry& geometry);
    // Only that part of the window shows (window coordinates); all of it when it covers the
    // window.
    void ClipTo(const CGeometry& visible);
    void Place(const CGeometry& geometry);
    void Map(bool mapped);
    // The server destroyed the window (with the host's): nothing is asked of it any more.
    void MarkGone();
    // The window manager or the host moved or sized it: recorded, nothing asked.
    void RecordGeometry(const CGeometry& geometry);
    // The place in the root of a window under it as the window manager or an input event tells
    // it: recorded and true when the manager moved the window itself; false for a place asked
    // for, the last one or an earlier one told only after the window was moved on (what tells
    // the later place is still to come).
    bool RecordManagersPlace(int x, int y);

    void SetTitle(const char* title);
    // Set again only when it changed.
    void SetTransientFor(Window owner);
    // The owner's client as the host's windows stand now, its chain changed. Set again though
    // unchanged while a window manager shows the owner, and the shown window raised at the next
    // RaiseIfAsked when its owner stands above it: a manager that managed the owner anew (the host
    // hid and showed its window, or it was shown after ours) forgot that ours belongs to it, or
    // left ours under it. Set when it changed while no manager ever showed the owner. An owner the
    // manager let go of (the host withdrew it) is not named again until a manager shows one: the
    // window stays as it is.
    void RenewTransientFor(Window owner);
    // The manager let go of the owner it showed, and shows it no more: the window stays as it is,
    // where it is, until the owner shows again.
    bool IsOwnerLetGo() const { return m_owner == EOwner::LetGo; }
    // After the window's place was asked for, so that a manager's answer to the raise tells the
    // new place, never the one before.
    void RaiseIfAsked();
    // Alpha 255 removes the property.
    void SetOpacity(BYTE alpha, Atom opacityAtom);
    // Kept above the other windows by the window manager (_NET_WM_STATE_ABOVE): the state is
    // the property before the window is mapped and a request to the manager afterwards.
    void SetAbove(bool above, Atom stateAtom, Atom aboveAtom);
    // What the window manager takes the window for (_NET_WM_WINDOW_TYPE), set before the window
    // is mapped: a tool window is a utility window, kept with its owner in a small frame. None
    // removes the property.
    void SetWindowType(Atom typeAtom, Atom type);
    void SetCursor(Cursor cursor);
    // The time of the user's event that the window shows for (_NET_WM_USER_TIME), set before it
    // is mapped: a window manager gives the keyboard to a new window unless the user did something
    // else since.
    void SetUserTime(Time time);
    // A window shown while another program has the keyboard: a window manager leaves the
    // keyboard there as it shows it (a user time of 0, before the window is mapped), and the
    // urgency hint asks for the user's attention instead, until `asking` is false.
    void AskForAttention(bool asking);
    // The server's time now, from a change of one of the window's properties; CurrentTime when the
    // server did not answer.
    Time ReadServerTime();
    // The keys a window in a host's window takes: every key (`all`, while typing goes to it), else
    // only the keys grabbed, while the pointer is over the window or the keyboard is in it; the
    // others reach the host's window from the server. A window of ours elsewhere takes every key.
    void ClaimKeys(bool all, const std::vector<CKeyGrab>& grabs);
    // A key event that came to the window: see CX11HeldKeys::Take. Always true for a window
    // that takes every key.
    bool HoldKeyboard(const XKeyEvent& event, std::vector<unsigned int>& releasedMeanwhile);

    // Copies a rectangle of the window's pixels (client coordinates) to the server.
    void Present(cairo_surface_t* image, int x, int y, int width, int height);

private:
    // Straight from the image's rows, for the usual 24-bit visual whose pixels are laid out
    // as the image's: no conversion and no round trip to the server.
    void PutImage(cairo_surface_t* image, int x, int y, int width, int height);
    void SetPositionHint();

    Display* m_display;
    HWND m_hwnd;
    EKind m_kind;
    Window m_parent;
    Window m_window = None;
    CGeometry m_geometry;
    // A window under the root: the places asked for since the last one told, oldest first; the
    // last is m_geometry's.
    std::vector<POINT> m_askedPlaces;
    bool m_mapped = false;
    bool m_raise = false;
    bool m_gone = false;
    Cursor m_cursor = None;
    bool m_above = false;
    Window m_transientFor = None;
    // Whether a window manager shows the owner, as the last look found it.
    enum class EOwner { NeverManaged, Managed, LetGo };
    EOwner m_owner = EOwner::NeverManaged;
    Atom m_type = None;
    Colormap m_colormap = None;
    // The shape set by ClipTo, when one is set.
    bool m_clipped = false;
    CGeometry m_clip;
    BYTE m_alpha = 255;
    bool m_allKeys;
    std::vector<CKeyGrab> m_grabs;
    CX11HeldKeys m_heldKeys;
    // Other visuals go through cairo's Xlib surface, which converts.
    cairo_surface_t* m_surface = nullptr;
    GC m_gc = nullptr;
};

} // namespace Platform::X11
