#pragma once

#include "Platform/DragDrop/DragDrop.h"

#include <X11/Xlib.h>

namespace Platform::X11 {

// A drag's image on the screen: a window above all others (with alpha where the server has a
// 32-bit visual, else over black) that takes no input, so that the window under the pointer
// is still the one drags find there.
class CX11DragImage {
public:
    // Shown with the image's hot spot at the point.
    CX11DragImage(Display* display, const DRAGIMAGE& image, POINT point);
    ~CX11DragImage();
    CX11DragImage(const CX11DragImage&) = delete;
    CX11DragImage& operator=(const CX11DragImage&) = delete;

    void MoveTo(POINT point);

private:
    Display* m_display;
    POINT m_hotSpot;
    Colormap m_colormap = None;
    Pixmap m_pixmap = None;
    Window m_window = None;
};

} // namespace Platform::X11
