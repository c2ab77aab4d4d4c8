#pragma once

#include "Platform/Gdi/GdiTypes.h"

// Picture files as 32-bit top-down bitmaps with premultiplied pixels 0xAARRGGBB, owned by the
// caller. has-alpha (may be null) tells whether any pixel is not fully opaque; it is written
// only when a bitmap is returned. A file that cannot be opened or decoded gives null.
namespace Zorvik::Graphics {

// By the path's extension, compared in lower case: ".png" and ".svg" (at scale 1); anything
// else is read as a Windows bitmap file.
Platform::HBITMAP LoadBitmapFile(const char* path, bool* hasAlpha);
Platform::HBITMAP LoadPNGFile(const char* path, bool* hasAlpha);
// The image's size times the scale, rounded; null below 1 x 1 or above 32767 pixels a side.
// has-alpha is always true.
Platform::HBITMAP LoadSVGFileAsBitmap(const char* path, double scale, bool* hasAlpha);

} // namespace Zorvik::Graphics
