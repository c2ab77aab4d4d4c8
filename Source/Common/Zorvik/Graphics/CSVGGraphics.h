#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IConstSVGImage.h"

#include <memory>

namespace Zorvik::Graphics {

// Rounded to the nearest integer, halves away from zero; NaN gives 0 and the result saturates
// at the int range.
int RoundToPixels(double value);

// An SVG image stretched to the graphics' size and drawn as vectors. A raster copy at the
// graphics' size serves only hit tests and the transparency question; it is redrawn after the
// image or the size changed.
class CSVGGraphics : public C2DGraphicsBase {
public:
    CSVGGraphics();

    // Takes ownership; null leaves the graphics empty.
    void SetImage(IConstSVGImage* image);
    // The image's size rounded to whole pixels (0 x 0 without an image).
    void SizeToImage();

    // The scale to the graphics' size stays in the surface's transformation.
    void Draw(IDrawSurface& surface) override;
    // Hits where the raster copy is light: a quarter of red + 2 green + blue above 0.2.
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() const override;

private:
    void UpdateCache() const;
    void ScaleToSize(IDrawSurface& surface) const;

    std::unique_ptr<IConstSVGImage> m_image;
    mutable CDIBBitmap m_cache;
    mutable bool m_cacheDirty = false;
    mutable bool m_transparent = true;
};

} // namespace Zorvik::Graphics
