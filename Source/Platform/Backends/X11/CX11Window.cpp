#include "Platform/Backends/X11/CX11Window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <cstring>

namespace Platform::X11 {

namespace {

// The server refuses windows of zero size.
unsigned int AtLeastOne(int size)
{
    return static_cast<unsigned int>(std::max(size, 1));
}

const long inputEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask
    | LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;

} // namespace

CX11Window::CX11Window(Display* display, HWND hwnd, EKind kind, Window parent, const CGeometry& geometry)
    : m_display(display), m_hwnd(hwnd), m_kind(kind), m_parent(parent), m_geometry(geometry)
{
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.event_mask = inputEvents;
    // No background: an uncovered part keeps what it showed until the copy from the pixels.
    attributes.background_pixmap = None;
    attributes.override_redirect = kind == EKind::Popup ? True : False;
    const int screen = DefaultScreen(display);
    m_window = XCreateWindow(display, parent, geometry.x, geometry.y, AtLeastOne(geometry.width),
                             AtLeastOne(geometry.height), 0, CopyFromParent, InputOutput, DefaultVisual(display, screen),
                             CWEventMask | CWBackPixmap | CWOverrideRedirect, &attributes);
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
    if (!m_gone && m_window != None)
        XDestroyWindow(m_display, m_window);
}

void CX11Window::Reparent(Window parent, const CGeometry& geometry)
{
    if (m_gone)
        return;
    m_parent = parent;
    XReparentWindow(m_display, m_window, parent, geometry.x, geometry.y);
    Place(geometry);
}

void CX11Window::Place(const CGeometry& geometry)
{
    if (m_gone)
        return;
    XMoveResizeWindow(m_display, m_window, geometry.x, geometry.y, AtLeastOne(geometry.width), AtLeastOne(geometry.height));
    RecordGeometry(geometry);
}

void CX11Window::RecordGeometry(const CGeometry& geometry)
{
    if (geometry.width != m_geometry.width || geometry.height != m_geometry.height)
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
    if (!m_gone && owner != None)
        XSetTransientForHint(m_display, m_window, owner);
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

void CX11Window::Present(cairo_surface_t* image, int x, int y, int width, int height)
{
    if (m_gone || !m_mapped || image == nullptr || width <= 0 || height <= 0)
        return;
    cairo_surface_flush(image);
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
}

} // namespace Platform::X11
