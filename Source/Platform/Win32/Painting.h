#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Win32/Types.h"
#include "Platform/Win32/WindowConstants.h"

// Update regions and WM_PAINT. A window's update region gathers what is to be repainted; the
// thread gets WM_PAINT for it only when no other message waits. BeginPaint hands out a device
// context clipped to the region and empties it.
namespace Platform {

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    bool fErase = false;
    RECT rcPaint;
    bool fRestore = false;
    bool fIncUpdate = false;
    BYTE rgbReserved[32] = {};
};

// The rectangle and the region are in client coordinates; with neither, the whole client area.
bool RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool InvalidateRgn(HWND hwnd, HRGN region, bool erase);
bool ValidateRect(HWND hwnd, const RECT* rect);
// Sends WM_PAINT at once when the window's update region is not empty.
bool UpdateWindow(HWND hwnd);
// Copies the update region into the region; answers its kind (NULLREGION when empty).
int GetUpdateRgn(HWND hwnd, HRGN region, bool erase);
bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase);

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

} // namespace Platform
