#pragma once

namespace Zorvik::Graphics {

class IFont;
class IFontDescription;

// The system's default GUI font, shared through the font cache; callers that need a font of
// their own clone it.
IFont& GetDefaultFont();
IFontDescription& GetDefaultFontDescription();

} // namespace Zorvik::Graphics
