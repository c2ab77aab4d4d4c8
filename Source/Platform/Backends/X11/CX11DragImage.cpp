/*
 * Shows the picture of a drag in a small window of its own that follows the pointer. The
 * constructor creates the window, uploads the pixels once as its background and maps it; after
 * that MoveTo only shifts it, and the destructor removes it with its pixmap and colormap. Where
 * the screen has no 32-bit visual the picture is shown opaque, over black.
 */
#include "Platform/Backends/X11/CX11DragImage.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace Platform::X11 {

namespace {

// Premultiplied pixels over black: what an opaque window shows of them.
std::vector<DWORD> OverBlack(const std::vector<DWORD>& pixels)
{
    std::vector<DWORD> opaque(pixels.size());
    // The colours are already scaled by alpha, so over black they stay as they are: 0x80400000
    // becomes 0xFF400000.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        opaque[i] = pixels[i] | 0xFF000000u;
    return opaque;
}

} // namespace

CX11DragImage::CX11DragImage(Display* display, const DRAGIMAGE& image, POINT point)
    : m_display(display), m_hotSpot(image.hotSpot)
{
    const int screen = DefaultScreen(display);
    XVisualInfo visual{};
    const bool withAlpha = XMatchVisualInfo(display, screen, 32, TrueColor, &visual) != 0;
    if (!withAlpha) {
        visual.visual = DefaultVisual(display, screen);
        visual.depth = DefaultDepth(display, screen);
    }
    // A visual or depth other than the root's needs its own colormap and an explicit border pixel;
    // inheriting them would make the server reject the window.
    m_colormap = XCreateColormap(display, DefaultRootWindow(display), visual.visual, AllocNone);
    XSetWindowAttributes attributes{};
    // Keeps the window manager from framing or placing the window.
    attributes.override_redirect = True;
    attributes.colormap = m_colormap;
    attributes.border_pixel = 0;
    attributes.background_pixel = 0;
    attributes.save_under = True;
    // The hot spot lands on the pointer: for a point of 500, 300 and a hot spot of 10, 20 the
    // corner is at 490, 280.
    m_window = XCreateWindow(display, DefaultRootWindow(display), point.x - m_hotSpot.x, point.y - m_hotSpot.y,
                             static_cast<unsigned int>(image.width), static_cast<unsigned int>(image.height), 0,
                             visual.depth, InputOutput, visual.visual,
                             CWOverrideRedirect | CWColormap | CWBorderPixel | CWBackPixel | CWSaveUnder, &attributes);
    // The server shows the pixels from the window's background: nothing to draw on exposure.
    m_pixmap = XCreatePixmap(display, m_window, static_cast<unsigned int>(image.width),
                             static_cast<unsigned int>(image.height), static_cast<unsigned int>(visual.depth));
    // A local copy, which has to live until XPutImage has read it.
    std::vector<DWORD> pixels = withAlpha ? image.pixels : OverBlack(image.pixels);
    // Rows of 32-bit pixels in the client's byte order; the library converts to the server's.
    XImage* picture = XCreateImage(display, visual.visual, static_cast<unsigned int>(visual.depth), ZPixmap, 0,
                                   reinterpret_cast<char*>(pixels.data()), static_cast<unsigned int>(image.width),
                                   static_cast<unsigned int>(image.height), 32, image.width * 4);
    if (picture != nullptr) {
        GC gc = XCreateGC(display, m_pixmap, 0, nullptr);
        XPutImage(display, m_pixmap, gc, picture, 0, 0, 0, 0, static_cast<unsigned int>(image.width),
                  static_cast<unsigned int>(image.height));
        XFreeGC(display, gc);
        // The pixels stay ours.
        picture->data = nullptr;
        // XDestroyImage also frees the data it points to, and that memory belongs to the vector.
        XDestroyImage(picture);
    }
    XSetWindowBackgroundPixmap(display, m_window, m_pixmap);
    // No input shape: the pointer's events and the search for drop targets pass through.
    XserverRegion empty = XFixesCreateRegion(display, nullptr, 0);
    // Only the input shape is emptied; the visible shape stays, so the picture still shows.
    XFixesSetWindowShapeRegion(display, m_window, ShapeInput, 0, 0, empty);
    XFixesDestroyRegion(display, empty);
    // Mapped last, so the window never appears without its picture or catches the pointer.
    XMapRaised(display, m_window);
    XFlush(display);
}

CX11DragImage::~CX11DragImage()
{
    XDestroyWindow(m_display, m_window);
    XFreePixmap(m_display, m_pixmap);
    XFreeColormap(m_display, m_colormap);
    XFlush(m_display);
}

void CX11DragImage::MoveTo(POINT point)
{
    // Not flushed here: the move waits in Xlib's buffer until the connection is next flushed.
    XMoveWindow(m_display, m_window, point.x - m_hotSpot.x, point.y - m_hotSpot.y);
}

} // namespace Platform::X11
