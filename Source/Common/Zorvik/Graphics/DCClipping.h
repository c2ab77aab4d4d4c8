#pragma once

#include "Platform/Gdi/GdiTypes.h"

#include <cairo.h>

// Clip and origin carried between device contexts and cairo contexts, so that native controls
// can draw into a drawing surface and surfaces can draw where a device context draws.
namespace Zorvik::Graphics {

// The device context's clip region, when it has one, clips the context.
void ClipContextToDCClip(Platform::HDC dc, cairo_t* context);
// The region's rectangles clip the context; a region without rectangles clips everything.
void ClipContextToRegion(Platform::HRGN region, cairo_t* context);
// The context's clip becomes the device context's clip region, each rectangle rounded to whole
// pixels and moved by the viewport origin. An empty clip selects an empty region.
void SelectCairoClipInDC(cairo_t* context, Platform::HDC dc);
// The viewport origin moves by the translation of the context's matrix, rounded.
void ApplyCairoOffsetToDC(cairo_t* context, Platform::HDC dc);

} // namespace Zorvik::Graphics
