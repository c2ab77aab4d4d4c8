#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Graphics/CDrawRectangle.h"

namespace Zorvik::Graphics {

class IFont;

// Text measuring and font choice. Mode 1 measures lines by the font's ascent and descent,
// so that all lines of one font have the same height and a baseline at -y.
class IDrawFont {
public:
    virtual CDrawRectangle GetTextExtents(const char* text, int mode) const = 0;
    virtual void GetTextSize(const char* text, int mode, double& width, double& height) const = 0;
    // The family name is passed as it is.
    virtual void SelectFontFace(const char* family, int slant, int weight) = 0;
    virtual void SetFontSize(double size) = 0;
    // The native font's face at its character height, its quality as the text's antialias. Null
    // restores cairo's default face and keeps the size.
    virtual void SetNativeFont(Platform::HFONT font) = 0;
    // Null as SetNativeFont(null).
    virtual void SetFont(IFont* font) = 0;
    virtual ~IDrawFont() = default;
};

} // namespace Zorvik::Graphics
