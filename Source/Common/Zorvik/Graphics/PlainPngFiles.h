#pragma once

#include "Platform/Gdi/GdiTypes.h"

#include <cstdio>

namespace Zorvik::Graphics {

// A plain PNG file, read from where the file stands, as a top-down 32-bit bitmap of
// premultiplied words 0xAARRGGBB, owned by the caller. Plain is 8-bit RGB or RGBA, not
// interlaced, sides of 1 to 32767 pixels, no palette or transparency chunk and no unknown
// critical chunk, and whole: every critical chunk's checksum right, the compressed stream
// ending exactly with the last row, then IEND. Any other file gives null, to be read (and
// judged, when damaged) by libpng. translucent tells whether any pixel is not opaque; it is
// written only with a bitmap.
Platform::HBITMAP ReadPlainPngFile(std::FILE* file, bool& translucent);

} // namespace Zorvik::Graphics
