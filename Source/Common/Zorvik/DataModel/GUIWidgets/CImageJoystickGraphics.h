#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/Controls/IParamViewer.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CImageCatalog.h"

#include <cstdint>

namespace Zorvik::Graphics {
class ISharedBitmap;
}

namespace Zorvik::DataModel::GUIWidgets {

// A thumb picture placed by two positions over the area inside the margins: x from left to
// right, y from bottom to top, the thumb's centre on the position. One picture per pushable
// state value; only the thumb is drawn and hit.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase {
public:
    // None of the arguments is owned; all must outlive the graphics.
    CImageJoystickGraphics(Controls::IParamViewer& x, Controls::IParamViewer& y,
                           Core::TIConstValue<PushableWidget::EStateValue>& state);
    ~CImageJoystickGraphics() override;

    // A state outside the state values is ignored.
    void SetStateImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask = nullptr);
    void SetStateAlphaImage(int state, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* mask,
                            std::uint8_t alpha);
    // The free border on each side inside which the thumb's centre travels.
    void SetHMargin(int pixels);
    void SetVMargin(int pixels);
    int GetHMargin() const { return m_hMargin; }
    int GetVMargin() const { return m_vMargin; }
    // Raised when a margin changes.
    Core::IEventProvider& GetThumbGeometryEvent() { return m_thumbGeometryEvent; }
    // The thumb's top-left corner for the present positions, size and margins.
    Core::C2DPoint GetThumbPosition() const;

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }
    void SetSize(const Core::C2DSize& size) override;

private:
    void MoveThumb();
    void Redraw() { Invalidate(Core::C2DRectangle(m_thumbPosition, ThumbSize())); }
    Core::C2DSize ThumbSize() const { return m_images.GetImageSize(PushableWidget::kNormal); }

    Controls::IParamViewer& m_x;
    Controls::IParamViewer& m_y;
    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Graphics::CDynamicImageCatalog m_images{PushableWidget::kStateCount};
    Core::C2DPoint m_thumbPosition;
    int m_hMargin = 0;
    int m_vMargin = 0;
    double m_opacity = 1.0;
    Core::CEventProvider m_thumbGeometryEvent;
    Core::TCommand<CImageJoystickGraphics, void> m_moveCommand{this, &CImageJoystickGraphics::MoveThumb};
    Core::TCommand<CImageJoystickGraphics, void> m_redrawCommand{this, &CImageJoystickGraphics::Redraw};
};

} // namespace Zorvik::DataModel::GUIWidgets
