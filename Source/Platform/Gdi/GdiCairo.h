#pragma once

#include "Platform/Gdi/GdiTypes.h"

#include <cairo.h>

// The bridge from device contexts to cairo surfaces, standing where a windowing system's own
// cairo back-end would.
namespace Platform {

// A new surface drawing into the device context's target at its device origin (the viewport
// origin and clip region are not applied), limited to what the context may touch, with the
// device context recorded on it. Null when the context has no target.
cairo_surface_t* CreateSurfaceForDC(HDC dc);
// The device context a surface of CreateSurfaceForDC was made for; null for other surfaces.
HDC GetDCOfSurface(cairo_surface_t* surface);
// A new reference to the cairo face of a font; null for a null or stale handle.
cairo_font_face_t* CreateFontFaceForHFont(HFONT font);
// The largest text size in pixels handed to the drawing library: far above any readable size,
// and below the sizes at which its glyph rasteriser fails and leaks what it had made.
constexpr double kLargestFontPixelSize = 32767;
// The size held within -kLargestFontPixelSize..kLargestFontPixelSize.
double LimitFontPixelSize(double size);
// The context draws and measures text with the font, its face at its pixel height; a null or
// stale handle stands for the default GUI font, which controls draw with until given another.
void SelectFontIntoContext(cairo_t* context, HFONT font);
// The context's source becomes the opaque colour.
void SetSourceColor(cairo_t* context, COLORREF color);

} // namespace Platform
