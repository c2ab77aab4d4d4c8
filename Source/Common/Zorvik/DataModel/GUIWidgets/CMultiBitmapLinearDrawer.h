#pragma once

#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CImageCatalog.h"

namespace Zorvik::DataModel::GUIWidgets {

// A bar lit from its start up to a position: a running area between a fixed zone before its
// start (bottom, or left) and one after its end (top, or right), each part copied from the same
// place of an unlit or a lit picture of the whole bar. Reversal swaps the two pictures
// everywhere. The owner fills and sizes both catalogs, one picture per image index.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase {
public:
    Graphics::CDynamicImageCatalog& GetUnlitImages() { return m_unlitImages; }
    Graphics::CDynamicImageCatalog& GetLitImages() { return m_litImages; }

    // Each setter redraws the whole bar when the value changed.
    void SetPosition(float position);
    float GetPosition() const { return m_position; }
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_imageIndex; }
    void SetReversed(bool reversed);
    bool IsReversed() const { return m_reversed; }
    // False: the bar runs bottom to top; true: left to right.
    void SetHorizontal(bool horizontal);
    bool IsHorizontal() const { return m_horizontal; }
    void SetMarginBefore(int pixels);
    int GetMarginBefore() const { return m_marginBefore; }
    void SetMarginAfter(int pixels);
    int GetMarginAfter() const { return m_marginAfter; }
    // The bar's length along its axis less both margins; 0 or less when the margins fill it.
    int GetRunningLength() const;

    // The largest width and the largest height over both catalogs.
    Core::C2DSize GetMaxImageSize() const;
    void UpdateSize();

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

private:
    void DrawZone(Graphics::IDrawSurface& surface, const Graphics::CImageCatalog& images, Core::C2DRectangle source,
                  Core::C2DPoint destination) const;

    Graphics::CDynamicImageCatalog m_unlitImages;
    Graphics::CDynamicImageCatalog m_litImages;
    float m_position = 0.0f;
    int m_imageIndex = 0;
    bool m_reversed = false;
    bool m_horizontal = false;
    int m_marginBefore = 0;
    int m_marginAfter = 0;
    double m_opacity = 1.0;
};

} // namespace Zorvik::DataModel::GUIWidgets
