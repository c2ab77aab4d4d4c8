#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Zorvik/Graphics/CMultiImageDrawer.h"

namespace Zorvik::DataModel::Controls {
class IParamViewer;
}

namespace Zorvik::DataModel::GUIWidgets {

// A parameter shown as a bar lit up to its position with a thumb riding on it: the bar lies
// where the thumb, at either end, still fits inside the graphics. The thumb's hot spot runs on
// the bar's centre line, from the last running pixel before the start zone (position 0) to the
// first one after the end zone (position 1). Everything but the state images' choice, which
// TGUISkinParamLinearMeterGraphics adds.
class CParamLinearMeterGraphicsBase : public Graphics::C2DGraphicsBase {
public:
    CMultiBitmapLinearDrawer& GetBar() { return m_bar; }
    Graphics::CMultiImageDrawer& GetThumb() { return m_thumb; }

    // The point of the bar picture on which the thumb's hot spot runs; -1 in a coordinate is
    // the middle of the bar in it. Set before the size is computed.
    void SetCenter(const Core::C2DPoint& center) { m_center = center; }
    // The thumb's hot spot; -1 in a coordinate is the middle of the largest thumb picture.
    void SetThumbCenter(const Core::C2DPoint& center) { m_thumbCenter = center; }
    Core::C2DPoint GetBarOrigin() const;
    // The thumb's top-left corner for the bar's position.
    Core::C2DPoint GetThumbOrigin() const;
    // What holds the bar and the thumb at every position.
    Core::C2DSize GetNaturalSize() const;

    // Follows the viewer's position and reversal: redraws the thumb where it was and where it
    // goes, and the bar.
    void UpdatePosition();

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool IsTransparent() const override;
    // The bar takes what the thumb's overhang at both ends leaves along its axis.
    void SetSize(const Core::C2DSize& size) override;

protected:
    // The bar's and the thumb's catalogs get one picture per state. The viewer is not owned.
    CParamLinearMeterGraphicsBase(Controls::IParamViewer& viewer, int stateCount);
    ~CParamLinearMeterGraphicsBase() override;

    // The bar and the thumb show their pictures of the index.
    void ShowImages(int index);

private:
    // How far the thumb reaches beyond the bar before its start along the axis (above the top of
    // a vertical bar, left of a horizontal one) and beyond its other end.
    struct COverhang {
        int leading = 0;
        int trailing = 0;
    };

    Core::C2DPoint ResolvedCenter() const;
    Core::C2DPoint ResolvedThumbCenter() const;
    COverhang GetOverhang() const;
    void InvalidateThumb();
    void InvalidateBar();

    Controls::IParamViewer& m_viewer;
    Core::C2DPoint m_center{-1, -1};
    Core::C2DPoint m_thumbCenter{-1, -1};
    CMultiBitmapLinearDrawer m_bar;
    Graphics::CMultiImageDrawer m_thumb;
    Core::TCommand<CParamLinearMeterGraphicsBase, void> m_positionCommand{
        this, &CParamLinearMeterGraphicsBase::UpdatePosition};
};

} // namespace Zorvik::DataModel::GUIWidgets
