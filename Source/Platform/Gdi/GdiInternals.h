#pragma once

#include "Platform/Gdi/GdiTypes.h"

// Shared between the drawing calls' files.
namespace Platform {

// The 1 x 1 bitmap a new memory device context starts with; never deleted.
HBITMAP GetDefaultBitmap();
// GetObject of a font: its LOGFONT.
int GetFontObject(HGDIOBJ object, int size, void* buffer);

} // namespace Platform
