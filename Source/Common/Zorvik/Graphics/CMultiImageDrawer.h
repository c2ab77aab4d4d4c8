#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CImageCatalog.h"

namespace Zorvik::Graphics {

// One picture of a catalog, chosen by index.
class CMultiImageDrawer : public C2DGraphicsBase {
public:
    CDynamicImageCatalog& GetImages() { return m_images; }
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_imageIndex; }
    // The largest width and the largest height over the pictures, each on its own.
    Core::C2DSize GetMaxImageSize() const;
    void UpdateSize();

    void Draw(IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return m_images.IsTransparent(m_imageIndex); }

private:
    CDynamicImageCatalog m_images;
    int m_imageIndex = 0;
    double m_opacity = 1.0;
};

} // namespace Zorvik::Graphics
