#pragma once

#include "Platform/Gdi/GdiTypes.h"

// Native fonts made from and read into font descriptions.
namespace Zorvik::Graphics {

class IFontDescription;

// Height mode 1 makes a negative (character) height; the face name is cut to 31 characters.
Platform::HFONT CreateHFontFromDescription(const IFontDescription& description);
void ReadFontDescriptionFromHFont(Platform::HFONT font, IFontDescription& description);
// The character height: a character height as it is, a cell height less the internal
// leading. 0 for a null font.
double GetHFontPixelHeight(Platform::HFONT font, Platform::HDC reference);

} // namespace Zorvik::Graphics
