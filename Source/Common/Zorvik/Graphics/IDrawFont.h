#pragma once

#include "Zorvik/Graphics/CDrawRectangle.h"

namespace Zorvik::Graphics {

// Text measuring and font choice. Mode 1 measures lines by the font's ascent and descent,
// so that all lines of one font have the same height and a baseline at -y.
class IDrawFont {
public:
    virtual CDrawRectangle GetTextExtents(const char* text, int mode) const = 0;
    virtual void GetTextSize(const char* text, int mode, double& width, double& height) const = 0;
    // The family name is passed as it is.
    virtual void SelectFontFace(const char* family, int slant, int weight) = 0;
    virtual void SetFontSize(double size) = 0;
    virtual ~IDrawFont() = default;
};

} // namespace Zorvik::Graphics
