#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"
#include "Zorvik/Graphics/CMultiImageDrawer.h"

#include <cstdint>

namespace Zorvik::Graphics {
class ISharedBitmap;
}

namespace Zorvik::DataModel::GUIWidgets {

// Draws the image of a pushable state value: one image for each of the five values.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase {
public:
    // The state value is not owned and must outlive the graphics.
    explicit CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state);
    ~CPushableImageWidgetGraphics() override;

    // A state outside the five values is ignored.
    void SetStateImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask = nullptr);
    void SetStateAlphaImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask,
                            std::uint8_t alpha);
    // The largest width and the largest height over the five images.
    void UpdateSize();

    void Draw(Graphics::IDrawSurface& surface) override { m_drawer.Draw(surface); }
    bool HitTest(const Core::C2DPoint& point) override { return m_drawer.HitTest(point); }
    bool SetOpacity(double opacity) override { return m_drawer.SetOpacity(opacity); }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }

private:
    void ShowState() { m_drawer.SetImageIndex(m_state.GetValue()); }
    void ForwardInvalidateRect(const Core::C2DRectangle& rectangle) { Invalidate(rectangle); }

    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Graphics::CMultiImageDrawer m_drawer;
    Core::TCommand<CPushableImageWidgetGraphics, void> m_stateCommand{this, &CPushableImageWidgetGraphics::ShowState};
    Core::TArgCommand<CPushableImageWidgetGraphics, const Core::C2DRectangle&, void> m_invalidateForwarder{
        this, &CPushableImageWidgetGraphics::ForwardInvalidateRect};
};

} // namespace Zorvik::DataModel::GUIWidgets
