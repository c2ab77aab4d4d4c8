#pragma once

namespace Zorvik::Graphics {

class IDrawSurface;

// A parsed SVG document that draws itself as vector graphics, at its own size in pixels
// (96 dots per inch) under the surface's transformation.
class IConstSVGImage {
public:
    virtual double GetWidth() const = 0;
    virtual double GetHeight() const = 0;
    virtual void Draw(IDrawSurface& surface) const = 0;
    virtual ~IConstSVGImage() = default;
};

} // namespace Zorvik::Graphics
