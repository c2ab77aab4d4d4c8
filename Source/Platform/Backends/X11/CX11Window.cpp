#include "Platform/Backends/X11/CX11Window.h"

#include "Platform/Backends/X11/X11Properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Platform::X11 {

namespace {

// The server refuses windows of zero size.
// The protocol carries sizes in 16 bits; a window is never empty.
unsigned int AtLeastOne(int size)
{
    return static_cast<unsigned int>(std::clamp(size, 1, 32767));
}

// And places in signed 16 bits.
int ProtocolCoordinate(int value)
{
    return std::clamp(value, -32768, 32767);
}

const long pointerEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask
    | LeaveWindowMask | FocusChangeMask | StructureNotifyMask;
const long keyEvents = KeyPressMask | KeyReleaseMask;

} // namespace

CX11Window::CX11Window(Display* display, HWND hwnd, EKind kind, Window parent, const CGeometry& geometry,
                       const XVisualInfo* visual)
    : m_display(display), m_hwnd(hwnd), m_kind(kind), m_parent(parent), m_geometry(geometry),
      m_allKeys(kind != EKind::Child), m_heldKeys(display)
{
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    // A key pressed over a window in the host's that does not select keys goes on to the host's
    // window, as if ours were not there.
    attributes.event_mask = m_allKeys ? pointerEvents | keyEvents : pointerEvents;
    // No background: an uncovered part keeps what it showed until the copy from the pixels.
    attributes.background_pixmap = None;
    attributes.override_redirect = kind == EKind::Popup ? True : False;
    const int screen = DefaultScreen(display);
    if (kind == EKind::GL && visual != nullptr) {
        // Exposures ask the GL to draw again; the input goes to the parent.
        attributes.event_mask = ExposureMask | StructureNotifyMask;
        m_colormap = XCreateColormap(display, RootWindow(display, screen), visual->visual, AllocNone);
        attributes.colormap = m_colormap;
        m_window = XCreateWindow(display, parent, ProtocolCoordinate(geometry.x), ProtocolCoordinate(geometry.y),
                                 AtLeastOne(geometry.width), AtLeastOne(geometry.height), 0, visual->depth, InputOutput,
                                 visual->visual, CWEventMask | CWBackPixmap | CWBorderPixel | CWColormap, &attributes);
        return;
    }
    if (kind == EKind::Foreign) {
        // The other program draws and takes its input in windows of its own inside.
        attributes.event_mask = StructureNotifyMask;
        m_window = XCreateWindow(display, parent, ProtocolCoordinate(geometry.x), ProtocolCoordinate(geometry.y),
                                 AtLeastOne(geometry.width), AtLeastOne(geometry.height), 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWEventMask | CWBackPixmap, &attributes);
        return;
    }
    m_window = XCreateWindow(display, parent, ProtocolCoordinate(geometry.x), ProtocolCoordinate(geometry.y),
                             AtLeastOne(geometry.width), AtLeastOne(geometry.height), 0, CopyFromParent, InputOutput,
                             DefaultVisual(display, screen), CWEventMask | CWBackPixmap | CWOverrideRedirect, &attributes);
    // The window manager's close box asks instead of ending the connection.
    if (kind == EKind::TopLevel) {
        Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, m_window, &deleteWindow, 1);
        SetPositionHint();
        // It reads keys: a window manager gives it the keyboard.
        XWMHints hints;
        std::memset(&hints, 0, sizeof hints);
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(display, m_window, &hints);
    }
    if (kind == EKind::TopLevel || kind == EKind::Popup)
        m_askedPlaces.push_back(POINT{geometry.x, geometry.y});
    const Visual* defaultVisual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    if (defaultVisual->red_mask == 0xFF0000 && defaultVisual->green_mask == 0xFF00 && defaultVisual->blue_mask == 0xFF
        && (depth == 24 || depth == 32))
        m_gc = XCreateGC(display, m_window, 0, nullptr);
    else
        m_surface = cairo_xlib_surface_create(display, m_window, DefaultVisual(display, screen),
                                              static_cast<int>(AtLeastOne(geometry.width)),
                                              static_cast<int>(AtLeastOne(geometry.height)));
}

CX11Window::~CX11Window()
{
    if (m_surface != nullptr) {
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
    }
    if (m_gc != nullptr)
        XFreeGC(m_display, m_gc);
    if (!m_gone && m_window != None)
        XDestroyWindow(m_display, m_window);
    if (m_colormap != None)
        XFreeColormap(m_display, m_colormap);
}

void CX11Window::Reparent(Window parent, const CGeometry& geometry)
{
    if (m_gone)
        return;
    m_parent = parent;
    XReparentWindow(m_display, m_window, parent, geometry.x, geometry.y);
    Place(geometry);
}

void CX11Window::ClipTo(const CGeometry& visible)
{
    const bool whole = visible.x <= 0 && visible.y <= 0 && visible.x + visible.width >= m_geometry.width
        && visible.y + visible.height >= m_geometry.height;
    int eventBase = 0;
    int errorBase = 0;
    if (m_gone || (whole && !m_clipped) || (!whole && m_clipped && visible == m_clip)
        || !XShapeQueryExtension(m_display, &eventBase, &errorBase))
        return;
    m_clipped = !whole;
    m_clip = visible;
    if (whole) {
        XShapeCombineMask(m_display, m_window, ShapeBounding, 0, 0, None, ShapeSet);
        return;
    }
    XRectangle rectangle{static_cast<short>(visible.x), static_cast<short>(visible.y),
                         static_cast<unsigned short>(std::max(visible.width, 0)),
                         static_cast<unsigned short>(std::max(visible.height, 0))};
    // No rectangle at all shows nothing.
    XShapeCombineRectangles(m_display, m_window, ShapeBounding, 0, 0, &rectangle,
                            visible.width > 0 && visible.height > 0 ? 1 : 0, ShapeSet, Unsorted);
}

void CX11Window::Place(const CGeometry& geometry)
{
    if (m_gone)
        return;
    XMoveResizeWindow(m_display, m_window, ProtocolCoordinate(geometry.x), ProtocolCoordinate(geometry.y),
                      AtLeastOne(geometry.width), AtLeastOne(geometry.height));
    const bool moved = geometry.x != m_geometry.x || geometry.y != m_geometry.y;
    RecordGeometry(geometry);
    if (m_kind != EKind::TopLevel && m_kind != EKind::Popup)
        return;
    if (m_kind == EKind::TopLevel)
        SetPositionHint();
    // A manager that never tells (none runs) leaves only the last few worth keeping.
    constexpr std::size_t kAskedPlacesKept = 8;
    if (moved)
        m_askedPlaces.push_back(POINT{geometry.x, geometry.y});
    if (m_askedPlaces.size() > kAskedPlacesKept)
        m_askedPlaces.erase(m_askedPlaces.begin(), m_askedPlaces.end() - kAskedPlacesKept);
}

bool CX11Window::RecordManagersPlace(int x, int y)
{
    const auto asked = std::find_if(m_askedPlaces.begin(), m_askedPlaces.end(),
                                    [&](const POINT& place) { return place.x == x && place.y == y; });
    if (asked != m_askedPlaces.end()) {
        // The manager told the places before this one already.
        m_askedPlaces.erase(m_askedPlaces.begin(), asked);
        return false;
    }
    m_askedPlaces.assign(1, POINT{x, y});
    CGeometry geometry = m_geometry;
    geometry.x = x;
    geometry.y = y;
    RecordGeometry(geometry);
    return true;
}

// A window manager places a window where it likes unless told that the program chose the place:
// the client area goes where the layer put it, the manager's frame around it.
void CX11Window::SetPositionHint()
{
    XSizeHints hints;
    std::memset(&hints, 0, sizeof hints);
    hints.flags = USPosition | PPosition | PSize | PWinGravity;
    hints.x = ProtocolCoordinate(m_geometry.x);
    hints.y = ProtocolCoordinate(m_geometry.y);
    hints.width = static_cast<int>(AtLeastOne(m_geometry.width));
    hints.height = static_cast<int>(AtLeastOne(m_geometry.height));
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(m_display, m_window, &hints);
}

void CX11Window::RecordGeometry(const CGeometry& geometry)
{
    if (m_surface != nullptr && (geometry.width != m_geometry.width || geometry.height != m_geometry.height))
        cairo_xlib_surface_set_size(m_surface, static_cast<int>(AtLeastOne(geometry.width)),
                                    static_cast<int>(AtLeastOne(geometry.height)));
    m_geometry = geometry;
}

void CX11Window::Map(bool mapped)
{
    if (m_gone || mapped == m_mapped)
        return;
    m_mapped = mapped;
    if (mapped)
        XMapWindow(m_display, m_window);
    else
        XUnmapWindow(m_display, m_window);
}

void CX11Window::MarkGone()
{
    m_gone = true;
    m_mapped = false;
}

void CX11Window::SetTitle(const char* title)
{
    if (!m_gone)
        XStoreName(m_display, m_window, title);
}

void CX11Window::SetTransientFor(Window owner)
{
    if (m_gone || owner == None || owner == m_transientFor)
        return;
    m_transientFor = owner;
    m_owner = IsManagedClient(m_display, owner) ? EOwner::Managed : EOwner::NeverManaged;
    XSetTransientForHint(m_display, m_window, owner);
}

void CX11Window::RenewTransientFor(Window owner)
{
    if (m_gone || owner == None)
        return;
    const bool changed = owner != m_transientFor;
    bool renew = false;
    if (IsManagedClient(m_display, owner)) {
        // Its client's chain changed while the manager shows it: managed anew, though the
        // withdrawal between may have come and gone unseen.
        renew = true;
        m_owner = EOwner::Managed;
    } else {
        // A manager told of our owner as it lets go of that owner (the host withdrew it) has been
        // seen to crash; the window it names then may be the manager's frame, going too.
        renew = changed && m_owner == EOwner::NeverManaged;
        if (m_owner == EOwner::Managed)
            m_owner = EOwner::LetGo;
    }
    if (!renew)
        return;
    m_transientFor = owner;
    XSetTransientForHint(m_display, m_window, owner);
    m_raise = true;
}

void CX11Window::RaiseIfAsked()
{
    if (m_gone || !m_raise || !m_mapped)
        return;
    m_raise = false;
    // A raise would put the window above every other, a dialog the host showed meanwhile too: a
    // window that its owner came above goes right above the owner, and no further.
    if (m_transientFor == None) {
        XRaiseWindow(m_display, m_window);
        return;
    }
    if (!IsStackedAbove(m_display, m_window, m_transientFor))
        RestackAbove(m_display, m_window, m_transientFor);
}

void CX11Window::SetOpacity(BYTE alpha, Atom opacityAtom)
{
    if (m_gone || alpha == m_alpha)
        return;
    m_alpha = alpha;
    if (alpha == 255) {
        XDeleteProperty(m_display, m_window, opacityAtom);
        return;
    }
    // The property is a fraction of 0xFFFFFFFF, passed as a long by Xlib.
    const unsigned long value = static_cast<unsigned long>(alpha) * 0xFFFFFFFFul / 255ul;
    XChangeProperty(m_display, m_window, opacityAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

void CX11Window::SetAbove(bool above, Atom stateAtom, Atom aboveAtom)
{
    if (m_gone || above == m_above)
        return;
    m_above = above;
    if (above)
        XChangeProperty(m_display, m_window, stateAtom, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&aboveAtom), 1);
    else
        XDeleteProperty(m_display, m_window, stateAtom);
    if (!m_mapped)
        return;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = stateAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = above ? 1 : 0; // add or remove
    event.xclient.data.l[1] = static_cast<long>(aboveAtom);
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

void CX11Window::SetWindowType(Atom typeAtom, Atom type)
{
    if (m_gone || type == m_type)
        return;
    m_type = type;
    if (type == None)
        XDeleteProperty(m_display, m_window, typeAtom);
    else
        XChangeProperty(m_display, m_window, typeAtom, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&type), 1);
}

void CX11Window::SetCursor(Cursor cursor)
{
    if (m_gone || cursor == m_cursor)
        return;
    m_cursor = cursor;
    if (cursor != None)
        XDefineCursor(m_display, m_window, cursor);
    else
        XUndefineCursor(m_display, m_window);
}

void CX11Window::SetUserTime(Time time)
{
    if (m_gone || time == CurrentTime)
        return;
    const unsigned long value = time;
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
}

void CX11Window::AskForAttention(bool asking)
{
    if (m_gone || m_kind != EKind::TopLevel)
        return;
    if (asking && !m_mapped) {
        const unsigned long never = 0;
        XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&never), 1);
    }
    XWMHints hints;
    std::memset(&hints, 0, sizeof hints);
    hints.flags = InputHint | (asking ? XUrgencyHint : 0);
    hints.input = True;
    XSetWMHints(m_display, m_window, &hints);
}

Time CX11Window::ReadServerTime()
{
    if (m_gone)
        return CurrentTime;
    const long mask = m_allKeys ? pointerEvents | keyEvents : pointerEvents;
    const Atom stamp = XInternAtom(m_display, "_ZORVIK_TIME_STAMP", False);
    XSelectInput(m_display, m_window, mask | PropertyChangeMask);
    // Appending nothing changes nothing but the time the server tells.
    XChangeProperty(m_display, m_window, stamp, XA_INTEGER, 8, PropModeAppend, nullptr, 0);
    XSelectInput(m_display, m_window, mask);
    XSync(m_display, False);
    Time time = CurrentTime;
    XEvent event;
    while (XCheckTypedWindowEvent(m_display, m_window, PropertyNotify, &event))
        if (event.xproperty.atom == stamp)
            time = event.xproperty.time;
    XDeleteProperty(m_display, m_window, stamp);
    return time;
}

void CX11Window::ClaimKeys(bool all, const std::vector<CKeyGrab>& grabs)
{
    if (m_gone || m_kind != EKind::Child)
        return;
    if (all != m_allKeys) {
        m_allKeys = all;
        XSelectInput(m_display, m_window, all ? pointerEvents | keyEvents : pointerEvents);
    }
    if (all)
        m_heldKeys.Forget();
    if (grabs == m_grabs)
        return;
    XUngrabKey(m_display, AnyKey, AnyModifier, m_window);
    // From its press to its release the key comes to this window, also while the host keeps the
    // keyboard in its own window around ours.
    for (const CKeyGrab& grab : grabs)
        XGrabKey(m_display, grab.code, grab.modifiers, m_window, False, GrabModeAsync, GrabModeAsync);
    m_grabs = grabs;
}

bool CX11Window::HoldKeyboard(const XKeyEvent& event, std::vector<unsigned int>& releasedMeanwhile)
{
    if (m_gone || m_kind != EKind::Child || m_allKeys)
        return true;
    return m_heldKeys.Take(m_window, event, releasedMeanwhile);
}

void CX11Window::Present(cairo_surface_t* image, int x, int y, int width, int height)
{
    if (m_gone || !m_mapped || IsSubwindow() || image == nullptr || width <= 0 || height <= 0)
        return;
    cairo_surface_flush(image);
    if (m_gc != nullptr) {
        PutImage(image, x, y, width, height);
        return;
    }
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
}

void CX11Window::PutImage(cairo_surface_t* image, int x, int y, int width, int height)
{
    const int imageWidth = cairo_image_surface_get_width(image);
    const int imageHeight = cairo_image_surface_get_height(image);
    x = std::max(x, 0);
    y = std::max(y, 0);
    width = std::min(width, imageWidth - x);
    height = std::min(height, imageHeight - y);
    if (width <= 0 || height <= 0 || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return;
    const int screen = DefaultScreen(m_display);
    XImage* header = XCreateImage(m_display, DefaultVisual(m_display, screen), static_cast<unsigned int>(DefaultDepth(m_display, screen)),
                                  ZPixmap, 0, reinterpret_cast<char*>(cairo_image_surface_get_data(image)),
                                  static_cast<unsigned int>(imageWidth), static_cast<unsigned int>(imageHeight), 32,
                                  cairo_image_surface_get_stride(image));
    if (header == nullptr)
        return;
    // The rows hold native-endian words; Xlib swaps them for a server of the other order.
    const std::uint32_t probe = 1;
    header->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
    XPutImage(m_display, m_window, m_gc, header, x, y, x, y, static_cast<unsigned int>(width),
              static_cast<unsigned int>(height));
    // The pixels belong to the image: only the header is freed.
    header->data = nullptr;
    XDestroyImage(header);
}

} // namespace Platform::X11
