#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/Controls/IParamViewer.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"
#include "Zorvik/Graphics/CMultiFilmStripDrawer.h"

#include <cstdint>

namespace Zorvik::Graphics {
class ISharedBitmap;
}

namespace Zorvik::DataModel::GUIWidgets {

// Draws a parameter as one frame of a film strip: the frame nearest to the parameter's
// position, taken from the image of the widget's state (one image per pushable state value).
class CParamKnobGraphics : public Graphics::C2DGraphicsBase {
public:
    // Neither the viewer nor the state is owned; both must outlive the graphics.
    CParamKnobGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<PushableWidget::EStateValue>& state);
    ~CParamKnobGraphics() override;

    // Frames per strip, also the parameter's positions count; below 1 counts as 1.
    void SetImagesCount(int count);
    int GetImagesCount() const { return m_imagesCount; }
    // True: frames stacked top to bottom (the default); false: left to right.
    void SetVerticalStrip(bool vertical);
    // A state outside 0 to 4 is ignored.
    void SetStateImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask = nullptr);
    void SetStateAlphaImage(
        int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask, std::uint8_t alpha);
    // One frame of the largest image.
    void UpdateSize();
    // Follows the position and the state.
    void Update();

    void Draw(Graphics::IDrawSurface& surface) override { m_filmStrip.Draw(surface); }
    bool HitTest(const Core::C2DPoint& point) override { return m_filmStrip.HitTest(point); }
    bool SetOpacity(double opacity) override { return m_filmStrip.SetOpacity(opacity); }
    bool IsTransparent() const override { return m_filmStrip.IsTransparent(); }
    void SetSize(const Core::C2DSize& size) override;

private:
    void ForwardInvalidateRect(const Core::C2DRectangle& rectangle) { Invalidate(rectangle); }

    Controls::IParamViewer& m_viewer;
    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Graphics::CMultiFilmStripDrawer m_filmStrip;
    int m_imagesCount = 2;
    Core::TCommand<CParamKnobGraphics, void> m_updateCommand{this, &CParamKnobGraphics::Update};
    Core::TArgCommand<CParamKnobGraphics, const Core::C2DRectangle&, void> m_invalidateForwarder{
        this, &CParamKnobGraphics::ForwardInvalidateRect};
};

} // namespace Zorvik::DataModel::GUIWidgets
