#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CImageCatalog.h"

namespace Zorvik::Graphics {

// One picture shown normally (its top-left part), tiled, or stretched over the graphics' size.
class CImageGraphics : public C2DGraphicsBase {
public:
    enum EDrawMode { kNormal = 0, kTiled = 1, kStretched = 2 };

    CImageGraphics();

    // Callers invalidate afterwards.
    void SetImage(const ISharedBitmap& image, const ISharedBitmap* mask = nullptr);
    void SetAlphaImage(const ISharedBitmap& image, const ISharedBitmap* mask, std::uint8_t alpha);
    void SetDrawMode(int mode);
    Core::C2DSize GetImageSize() const;
    void SizeToImage();

    void Draw(IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

private:
    void UpdateStretchedImage();
    void DrawTiles(IDrawSurface& surface);

    CImageCatalog m_images{1};
    int m_drawMode = kNormal;
    CDIBBitmap m_stretched{Core::C2DSize(0, 0), 32};
    bool m_stretchedDirty = false;
    double m_opacity = 1.0;
};

} // namespace Zorvik::Graphics
