#pragma once

#include "Platform/Gdi/GdiTypes.h"

#include <cairo.h>

// Cairo surfaces and contexts over device contexts, native bitmaps and IBitmap objects, and the
// device context and bitmap behind a surface. Returned surfaces and contexts carry a reference
// the caller releases.
namespace Zorvik::Graphics {

class IBitmap;
class IDrawSurface;

// A context drawing where the device context draws: its viewport origin moves into the
// context's transformation (the device context's origin is left at (0, 0)) and its clip
// region becomes the context's clip. Null for a null device context or one without pixels.
cairo_t* CreateContextForDC(Platform::HDC dc);
// A surface drawing into the bitmap; with a native handle the surface also carries a memory
// device context with the bitmap selected, living as long as the surface.
cairo_surface_t* CreateBitmapSurfaceWithDC(IBitmap& bitmap);
// A surface for reading the bitmap (patterns, files).
cairo_surface_t* CreateBitmapSurface(const IBitmap& bitmap);
cairo_surface_t* CreateHBitmapSurface(Platform::HBITMAP bitmap);
// 1: A1, 32: ARGB32, else -1.
int GetFormatForBitsPerPixel(int bitsPerPixel);
Platform::HDC GetContextDC(cairo_t* context);
Platform::HDC GetSurfaceDC(cairo_surface_t* surface);
Platform::HDC GetAttachedSurfaceDC(cairo_surface_t* surface);
void AttachSurfaceDC(cairo_surface_t* surface, Platform::HDC dc);
// New bitmaps owned by the caller; null for surfaces that are not raster images.
IBitmap* GetContextTargetBitmap(cairo_t* context);
IBitmap* CreateSurfaceBitmap(cairo_surface_t* surface);
bool SaveBitmapAsPNG(const IBitmap& bitmap, const char* path);
// A new drawing surface on a new context of the surface; releases the given surface
// reference. Null for a null surface or a context in error.
IDrawSurface* CreateDrawSurfaceOn(cairo_surface_t* surface);

} // namespace Zorvik::Graphics
