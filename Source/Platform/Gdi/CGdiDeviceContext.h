#pragma once

#include "Platform/Gdi/CGdiObjectTable.h"

#include <cairo.h>
#include <vector>

namespace Platform {

// Where a device context's pixels are: an image, the image position of the context's device
// origin, and the part of the image the context may touch (image coordinates).
struct CDCTarget {
    cairo_surface_t* image = nullptr; // borrowed
    int originX = 0;
    int originY = 0;
    RECT bounds;
    // For a window: the window whose pixels these are (its top-level, or the nearest one
    // that keeps its own).
    HWND owner = nullptr;
};

// A device context: the window or the selected bitmap it draws into, its viewport origin, its
// clip region in device coordinates (null: no clip) and the stack of saved states.
class CGdiDeviceContext : public CGdiObject {
public:
    struct CState {
        POINT viewport;
        cairo_region_t* clip = nullptr;
        HFONT font = nullptr;
    };

    // A null window with screen set: the screen's context, which has no pixels here.
    CGdiDeviceContext(HWND window, bool screen);
    ~CGdiDeviceContext() override;

    HWND GetWindow() const { return m_window; }
    bool IsMemory() const { return m_window == nullptr && !m_screen; }
    HBITMAP m_bitmap = nullptr;
    HFONT m_font = nullptr;
    POINT m_viewport;
    cairo_region_t* m_clip = nullptr;
    std::vector<CState> m_saved;
    // For text drawn with the context: the characters' colour and the colour behind them.
    COLORREF m_textColor = 0x000000;
    COLORREF m_backgroundColor = 0xFFFFFF;

    // False when the context has nothing to draw into (a window without pixels, a memory
    // context with its stock bitmap).
    bool GetTarget(CDCTarget& target);
    // A new context on the target: translated to the viewport origin, clipped to the bounds
    // and the clip region. Null when there is no target.
    cairo_t* CreateCairoContext();

private:
    HWND m_window;
    bool m_screen;
};

// The pixels of a top-level window (or of the nearest window up the parents that keeps its
// own) and where a window's client area lies in them. False for
// a dead window or one of zero size.
bool GetWindowTarget(HWND hwnd, CDCTarget& target);

} // namespace Platform
