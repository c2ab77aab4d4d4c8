#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CImageCatalog.h"

namespace Zorvik::Graphics {

// One frame of a film strip (frames stacked downwards, or rightwards), chosen by picture and
// frame index.
class CMultiFilmStripDrawer : public C2DGraphicsBase {
public:
    CDynamicImageCatalog& GetImages() { return m_images; }
    // A count below 1 counts as 1.
    void SetFrameCount(int count) { m_frameCount = count; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    void SetImageIndex(int index);
    void SetFrameIndex(int index);
    void UpdateSize();

    void Draw(IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return m_images.IsTransparent(m_imageIndex); }

private:
    int FrameCount() const { return m_frameCount > 0 ? m_frameCount : 1; }

    CDynamicImageCatalog m_images;
    int m_frameCount = 1;
    bool m_vertical = true;
    int m_imageIndex = 0;
    int m_frameIndex = 0;
    double m_opacity = 1.0;
};

} // namespace Zorvik::Graphics
